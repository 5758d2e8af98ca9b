#include "platform/ocr/TableRules.h"

#include "platform/ocr/LeptonicaPointers.h"

#include <leptonica/allheaders.h>

#include <algorithm>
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

// How tall the page's marks (letters, mostly) are: the median height of its specks of ink.
int letterHeight(Pix *ink)
{
    const BoxaPointer marks(pixConnComp(ink, nullptr, 8));
    if (!marks)
        return 0;
    const int largest = pixGetHeight(ink) / 4;
    std::vector<int> heights;
    for (int i = 0; i < boxaGetCount(marks.get()); ++i) {
        l_int32 x = 0, y = 0, w = 0, h = 0;
        boxaGetBoxGeometry(marks.get(), i, &x, &y, &w, &h);
        if (h >= 3 && h < largest)
            heights.push_back(h);
    }
    if (int(heights.size()) < fewestMarks)
        return 0;
    const auto middle = heights.begin() + std::ptrdiff_t(heights.size() / 2);
    std::nth_element(heights.begin(), middle, heights.end());
    return *middle;
}

// Whitens, on the page, the thin runs that an opening of `ink` with a brick of width × height
// keeps; wide areas of ink (a shaded header) stay.
int eraseRuns(Pix *gray, Pix *ink, int width, int height, int thickest)
{
    const PixPointer runs(pixOpenBrick(nullptr, ink, width, height));
    if (!runs)
        return 0;
    const BoxaPointer found(pixConnComp(runs.get(), nullptr, 8));
    if (!found)
        return 0;
    const bool vertical = height > width;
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
    return eraseRuns(gray, ink.get(), 1, verticalReach * letters, thickest) +
           eraseRuns(gray, ink.get(), horizontalReach * letters, 1, thickest);
}

} // namespace kestrova
