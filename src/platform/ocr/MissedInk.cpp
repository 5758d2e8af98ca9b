#include "platform/ocr/MissedInk.h"

#include "platform/ocr/LeptonicaPointers.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <vector>

namespace kestrova {

namespace {

// The cores of letters stand this far from the paper's shade; a table header's grey shading
// does not.
constexpr int inkFromPaper = 96;
// A letter's marks, in heights of the page's words: a dot or a comma alone is left out.
constexpr double shortestMark = 0.4;
constexpr double tallestMark = 1.5;
constexpr double widestMark = 3.0;
// Marks this close, in word heights, belong to one cell of print; a space is a third of one.
constexpr double letterGap = 1.0;
// More missed words than this is not a table's lone cells.
constexpr int mostWords = 40;

bool sharesALine(const QRect &a, const QRect &b)
{
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return shared * 2 >= std::min(a.height(), b.height());
}

// A table's lone cell stands on a row of words, between the page's outermost words; marks
// beside the print or between its rows are a photo's grain or the paper's edge.
bool standsInATableRow(const QRect &mark, const QList<RecognizedWord> &read, const QRect &printed)
{
    return mark.left() > printed.left() && mark.right() < printed.right() &&
           std::any_of(read.begin(), read.end(),
                       [&mark](const RecognizedWord &word) { return sharesALine(word.box, mark); });
}

std::vector<QRect> uncoveredMarks(Pix *ink, int height, const QList<RecognizedWord> &read)
{
    const BoxaPointer marks(pixConnComp(ink, nullptr, 8));
    std::vector<QRect> uncovered;
    if (!marks)
        return uncovered;
    QRect printed;
    for (const RecognizedWord &word : read)
        printed |= word.box;
    // Only a blurred edge: a thin space sets a lone thousands group apart from its amount.
    const int margin = height / 8;
    for (int i = 0; i < boxaGetCount(marks.get()); ++i) {
        l_int32 x = 0, y = 0, w = 0, h = 0;
        boxaGetBoxGeometry(marks.get(), i, &x, &y, &w, &h);
        if (h < shortestMark * height || h > tallestMark * height || w > widestMark * height)
            continue;
        const QRect mark(x, y, w, h);
        const bool covered = std::any_of(read.begin(), read.end(), [&](const RecognizedWord &word) {
            return word.box.adjusted(-margin, -margin, margin, margin).intersects(mark);
        });
        if (!covered && standsInATableRow(mark, read, printed))
            uncovered.push_back(mark);
    }
    return uncovered;
}

bool sameWord(const QRect &word, const QRect &mark, int height)
{
    return sharesALine(word, mark) && mark.left() - word.right() <= letterGap * height;
}

} // namespace

QList<QRect> MissedInk::words(Pix *gray, int paperShade, const QList<RecognizedWord> &read)
{
    const int height = wordHeight(read);
    if (!gray || pixGetDepth(gray) != 8 || height == 0 || paperShade - inkFromPaper <= 0)
        return {};
    const PixPointer ink(pixThresholdToBinary(gray, paperShade - inkFromPaper));
    if (!ink)
        return {};
    std::vector<QRect> marks = uncoveredMarks(ink.get(), height, read);
    std::sort(marks.begin(), marks.end(), [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
    QList<QRect> words;
    for (const QRect &mark : marks) {
        const auto word = std::find_if(words.begin(), words.end(),
                                       [&](const QRect &held) { return sameWord(held, mark, height); });
        if (word != words.end())
            *word |= mark;
        else
            words.append(mark);
        if (words.size() > mostWords)
            return {};
    }
    return words;
}

} // namespace kestrova
