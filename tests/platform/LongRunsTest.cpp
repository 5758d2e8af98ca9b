/*
 * Checks the two LongRuns filters against leptonica's opening by a one-pixel-wide line.
 * downColumns must match, pixel for pixel, an opening with a brick 1 wide and length tall, and
 * alongRows must match one with a brick length wide and 1 tall. The input is random strokes on
 * 1-bit pages, with three fixed seeds for each page size, so every run sees the same results.
 */
#include "platform/ocr/LongRuns.h"

#include <leptonica/allheaders.h>

#include <gtest/gtest.h>

#include <random>

using namespace kestrova;

namespace {

struct Page {
    int width;
    int height;
    int length;
};

// Scattered strokes of every length both ways, some running off the page's edges, on pages whose
// width ends inside a word of bits or on its edge.
PixPointer strokes(const Page &page, unsigned seed)
{
    PixPointer ink(pixCreate(page.width, page.height, 1));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(0, page.width - 1);
    std::uniform_int_distribution<int> y(0, page.height - 1);
    // Strokes run up to twice the tested length, so some survive the opening and some do not.
    std::uniform_int_distribution<int> along(1, 2 * page.length);
    std::uniform_int_distribution<int> across(1, 4);
    for (int i = 0; i < 300; ++i) {
        const bool vertical = i % 2 == 0;
        Box *area = vertical ? boxCreate(x(random), y(random), across(random), along(random))
                             : boxCreate(x(random), y(random), along(random), across(random));
        pixSetInRectArbitrary(ink.get(), area, 1);
        boxDestroy(&area);
    }
    return ink;
}

bool same(Pix *a, Pix *b)
{
    l_int32 equal = 0;
    // Returns false when either image is null or pixEqual reports an error, so a missing result
    // fails the test instead of matching.
    return a && b && pixEqual(a, b, &equal) == 0 && equal == 1;
}

class LongRunsTest : public testing::TestWithParam<Page> {};

} // namespace

TEST_P(LongRunsTest, KeepWhatAnOpeningByALineKeeps)
{
    const Page page = GetParam();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const PixPointer ink = strokes(page, seed);
        const PixPointer down(pixOpenBrick(nullptr, ink.get(), 1, page.length));
        const PixPointer along(pixOpenBrick(nullptr, ink.get(), page.length, 1));
        EXPECT_TRUE(same(LongRuns::downColumns(ink.get(), page.length).get(), down.get())) << seed;
        EXPECT_TRUE(same(LongRuns::alongRows(ink.get(), page.length).get(), along.get())) << seed;
    }
}

// The page widths are 300, 320, 333 and 65; only 320 is a whole number of 32-bit words.
INSTANTIATE_TEST_SUITE_P(Pages, LongRunsTest,
                         testing::Values(Page{300, 200, 40}, Page{320, 200, 96}, Page{333, 257, 7},
                                         Page{65, 400, 120}));
