#include "platform/ocr/InkBands.h"

#include <gtest/gtest.h>

#include <string>

using namespace kestrova;

namespace {

constexpr int keptGap = 40; // print keeps 20 blank rows or columns around it

// One flag a row or column: '#' holds print, '.' is blank; each character stands for ten.
std::vector<bool> inked(const std::string &tens)
{
    std::vector<bool> flags;
    for (char ten : tens)
        flags.insert(flags.end(), 10, ten == '#');
    return flags;
}

const std::vector<bool> printedColumns = inked("..####..");

struct BandCase {
    const char *name;
    std::string rows;
    std::vector<InkBands::Band> bands;
};

class InkBandsLayout : public ::testing::TestWithParam<BandCase> {};

} // namespace

TEST_P(InkBandsLayout, StacksThePrintWithItsMargins)
{
    const InkBands bands(inked(GetParam().rows), printedColumns, keptGap);
    ASSERT_EQ(bands.bands().size(), GetParam().bands.size());
    for (size_t at = 0; at < bands.bands().size(); ++at) {
        EXPECT_EQ(bands.bands()[at].top, GetParam().bands[at].top) << at;
        EXPECT_EQ(bands.bands()[at].height, GetParam().bands[at].height) << at;
        EXPECT_EQ(bands.bands()[at].stackedTop, GetParam().bands[at].stackedTop) << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, InkBandsLayout,
                         ::testing::Values(
                             // A wide blank gap shrinks to the kept gap: twenty rows under the first block,
                             // twenty over the second.
                             BandCase{"FarApart", "..##..........##..", {{0, 60, 0}, {120, 60, 60}}},
                             // Blocks no further apart than the kept gap stay as printed.
                             BandCase{"Near", "..##....##........", {{0, 120, 0}}},
                             // Margins stop at the page's edges.
                             BandCase{"AtTheEdges", "##..........##", {{0, 40, 0}, {100, 40, 40}}},
                             BandCase{"Blank", "........", {}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(InkBands, CropsTheColumnsToThePrintAndItsMargin)
{
    const InkBands bands(inked("..##.."), printedColumns, keptGap);
    EXPECT_EQ(bands.left(), 0);
    EXPECT_EQ(bands.width(), 80);
    const InkBands narrow(inked("..##.."), inked("......####......"), keptGap);
    EXPECT_EQ(narrow.left(), 40);
    EXPECT_EQ(narrow.width(), 80);
}

TEST(InkBands, PutsWordsFoundOnTheStackBackWhereTheyLieOnThePage)
{
    const InkBands bands(inked("..##..........##.."), inked("......####......"), keptGap);
    // Rows 80 to 99 of the stack are the second block's first printed rows, page rows 140 on.
    EXPECT_EQ(bands.pageBox(QRect(10, 80, 30, 20)), QRect(50, 140, 30, 20));
    EXPECT_EQ(bands.pageBox(QRect(10, 20, 30, 20)), QRect(50, 20, 30, 20));
}

TEST(InkBands, StacksOnlyWhenThatLeavesOutAGoodPartOfThePage)
{
    EXPECT_TRUE(InkBands(inked("..##..........##.."), printedColumns, keptGap).isWorthStacking());
    EXPECT_FALSE(InkBands(inked("##.##.##.##"), inked("##########"), keptGap).isWorthStacking());
    EXPECT_TRUE(InkBands(inked("........"), printedColumns, keptGap).isBlank());
}
