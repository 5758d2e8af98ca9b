#pragma once

#include "corrections/RecognizedWord.h"

#include <QList>
#include <QRect>

#include <optional>

namespace kestrova {

// What the corrections that look at a page again ask of the recogniser reading it.
class PageRereader {
public:
    virtual ~PageRereader() = default;

    // The print inside `print` read on its own as one line, enlarged so that words `wordHeight`
    // pixels tall stand about `readableHeight` tall; the words come back in the page's pixels.
    // Nothing when the reading was stopped.
    virtual std::optional<QList<RecognizedWord>> readAlone(const QRect &print, int wordHeight,
                                                           int readableHeight) = 0;

    // Print of the page that no word of `read` covers, gathered into the words it prints.
    virtual QList<QRect> unreadPrint(const QList<RecognizedWord> &read) = 0;
};

} // namespace kestrova
