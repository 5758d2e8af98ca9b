#include "platform/ocr/TableRules.h"

#include "platform/ocr/LeptonicaPointers.h"
#include "platform/ocr/LongRuns.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kestrova {

namespace {

// Print stands this far from the paper's shade.
constexpr int inkFromPaper = 48;
// Too few marks to tell how tall the letters are: nothing is taken for a rule.
constexpr int fewestMarks = 8;
// A rule is at least this many letter heights long across the lines of a table, and at
// least this many along a row; letters never join into such straight runs.
constexpr int verticalReach = 4;
constexpr int horizontalReach = 8;

// Longer than this many times its thickness, a mark is a rule or a row of joined print, not a
// letter; inked over less than this share of its box, it is a frame (a table's grid of rules).
constexpr int longestLetterShape = 8;
constexpr double sparsestLetter = 0.1;

// How tall the page's letters are: the height that half of the ink of letter-shaped marks stands
// in. Counted by ink rather than by marks, so that a photo's grain (many specks, little ink)
// does not pass for letters and get their strokes taken for rules.
int letterHeight(Pix *ink)
{
    Pixa *found = nullptr;
    const BoxaPointer marks(pixConnComp(ink, &found, 8));
    const PixaPointer pictures(found);
    if (!marks || !pictures)
        return 0;
    const int largest = pixGetHeight(ink) / 4;
    struct Mark {
        int height;
        std::int64_t ink;
    };
    std::vector<Mark> letters;
    std::int64_t allInk = 0;
    for (int i = 0; i < boxaGetCount(marks.get()); ++i) {
        l_int32 x = 0, y = 0, w = 0, h = 0;
        boxaGetBoxGeometry(marks.get(), i, &x, &y, &w, &h);
        if (h < 3 || h >= largest || w > longestLetterShape * h || h > longestLetterShape * w)
            continue;
        const PixPointer picture(pixaGetPix(pictures.get(), i, L_CLONE));
        l_int32 inked = 0;
        if (!picture || pixCountPixels(picture.get(), &inked, nullptr) != 0 || inked < sparsestLetter * w * h)
            continue;
        letters.push_back({h, inked});
        allInk += inked;
    }
    if (int(letters.size()) < fewestMarks)
        return 0;
    std::sort(letters.begin(), letters.end(),
              [](const Mark &a, const Mark &b) { return a.height < b.height; });
    std::int64_t below = 0;
    for (const Mark &mark : letters) {
        below += mark.ink;
        if (2 * below >= allInk)
            return mark.height;
    }
    return letters.back().height;
}

// Whitens, on the page, the thin ones among `runs`, the long runs of ink down its columns or
// along its rows; wide areas of ink (a shaded header) stay.
int eraseRuns(Pix *gray, const PixPointer &runs, bool vertical, int thickest)
{
    if (!runs)
        return 0;
    const BoxaPointer found(pixConnComp(runs.get(), nullptr, 8));
    if (!found)
        return 0;
    int erased = 0;
    for (int i = 0; i < boxaGetCount(found.get()); ++i) {
        l_int32 x = 0, y = 0, w = 0, h = 0;
        boxaGetBoxGeometry(found.get(), i, &x, &y, &w, &h);
        if ((vertical ? w : h) > thickest)
            continue;
        // A pixel or two beyond the run takes its blurred edge along.
        Box *area = vertical ? boxCreate(x - 2, y - 1, w + 4, h + 2) : boxCreate(x - 1, y - 2, w + 2, h + 4);
        pixSetInRect(gray, area);
        boxDestroy(&area);
        ++erased;
    }
    return erased;
}

} // namespace

int TableRules::erase(Pix *gray, int paperShade)
{
    if (!gray || pixGetDepth(gray) != 8 || paperShade - inkFromPaper <= 0)
        return 0;
    const PixPointer ink(pixThresholdToBinary(gray, paperShade - inkFromPaper));
    if (!ink)
        return 0;
    const int letters = letterHeight(ink.get());
    if (letters == 0)
        return 0;
    const int thickest = std::max(3, letters / 3);
    return eraseRuns(gray, LongRuns::downColumns(ink.get(), verticalReach * letters), true, thickest) +
           eraseRuns(gray, LongRuns::alongRows(ink.get(), horizontalReach * letters), false, thickest);
}

} // namespace kestrova
