#include "corrections/MissedWords.h"

#include "corrections/PageRereader.h"

#include <algorithm>
#include <iterator>

namespace kestrova {

QList<RecognizedWord> MissedWords::found(const QList<RecognizedWord> &read, PageRereader &page)
{
    // The engine reads a line best at about this many pixels tall; a lone character cut out of
    // a page drawn at 144 dpi is too small for it to find.
    constexpr int readableHeight = 32;
    const int height = wordHeight(read);
    QList<RecognizedWord> found;
    for (const QRect &print : page.unreadPrint(read)) {
        const std::optional<QList<RecognizedWord>> line = page.readAlone(print, height, readableHeight);
        // A sign is kept beside a word ("20 %"), not alone: a rule's remnant reads as "|".
        if (!line || std::none_of(line->begin(), line->end(),
                                  [](const RecognizedWord &word) { return word.hasLetterOrDigit(); }))
            continue;
        std::copy_if(line->begin(), line->end(), std::back_inserter(found),
                     [](const RecognizedWord &alone) { return alone.isConfident(); });
    }
    return found;
}

} // namespace kestrova
