#pragma once

#include "corrections/RecognizedWord.h"

#include <QList>

namespace kestrova {

class PageRereader;

// Print that the engine's layout analysis passed over, such as a quantity "1" alone in its
// column, read word by word on its own.
class MissedWords {
public:
    // The words found so beside those `read`, only those read surely.
    static QList<RecognizedWord> found(const QList<RecognizedWord> &read, PageRereader &page);
};

} // namespace kestrova
