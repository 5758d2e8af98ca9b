#pragma once

#include "corrections/RecognizedWord.h"

#include <QList>

namespace kestrova {

class PageRereader;

// Without neighbours to lean on, the engine reads a lone short word, such as a quantity "1"
// alone in its column, doubtfully and often wrongly ("if", "¥", "i"), or surely as a stroke
// ("|"); read alone, it comes out right.
class DoubtfulShortWords {
public:
    // Past this many on one page, the page itself is doubtful and its words are left as read.
    // Each reread is a reading of its own, a few milliseconds: at this cap a page takes at most
    // about a tenth longer. The generated scans and photos have at most 10, with either data.
    static constexpr int mostRereads = 12;

    static bool isDoubtful(const RecognizedWord &word);

    // Reads each doubtful short word of the page again on its own, and keeps what is then read
    // surely.
    static void reread(QList<RecognizedWord> &words, PageRereader &page);
};

} // namespace kestrova
