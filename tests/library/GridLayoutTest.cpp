/*
 * Checks GridLayout as pure geometry, built from a viewport width and a row height of 200: how
 * many columns fit and how wide they are, where each item sits, which item a point hits, and which
 * items a scroll window covers.
 */
#include "library/GridLayout.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

struct ColumnCase {
    const char *name;
    int width;
    int columns;
    int columnWidth;
};

class GridColumns : public ::testing::TestWithParam<ColumnCase> {};

// For a width of 1000, the usable width is 1000 − 64 = 936. Three columns with two 16-point gaps
// give (936 − 32) / 3 = 301.33, cut to 301. At 1527, five columns would need 5 × 280 + 4 × 16 =
// 1464 of the 1463 available, so four are used, each capped at 350.
TEST_P(GridColumns, AsManyAsFitBetweenMinimumAndMaximum)
{
    const auto &c = GetParam();
    const GridLayout layout(c.width, 200);
    EXPECT_EQ(layout.columns(), c.columns);
    EXPECT_EQ(layout.columnWidth(), c.columnWidth);
}

// Usable width is the viewport less 32 points each side; columns are 16 points apart.
INSTANTIATE_TEST_SUITE_P(Widths, GridColumns,
                         ::testing::Values(ColumnCase{"NarrowerThanOneColumn", 300, 1, 236},
                                           ColumnCase{"ExactlyOneMinimum", 344, 1, 280},
                                           ColumnCase{"OneColumnCappedAtMaximum", 500, 1, 350},
                                           ColumnCase{"TwoJustFit", 640, 2, 280},
                                           ColumnCase{"TwoShareTheWidth", 700, 2, 310},
                                           ColumnCase{"ThreeAt1000", 1000, 3, 301},
                                           ColumnCase{"FourCappedJustBeforeFive", 1527, 4, 350},
                                           ColumnCase{"FiveAt1600", 1600, 5, 294}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GridLayout, NarrowRowIsCentred)
{
    // One column capped at 350 in 500 points leaves 150, split evenly: left edge at 75, with 75 to
    // spare on the right.
    const GridLayout layout(500, 200);
    const QRect item = layout.itemRect(0);
    EXPECT_EQ(item.left() - 0, 500 - item.right() - 1);
}

TEST(GridLayout, ItemsFlowLeftToRightThenDown)
{
    // At 1000 points there are three columns, so item 3 starts the second row. Two rows measure
    // 200 + 16 + 200, with no gap after the last row.
    const GridLayout layout(1000, 200);
    EXPECT_EQ(layout.itemRect(1).top(), 0);
    EXPECT_EQ(layout.itemRect(1).left(), layout.itemRect(0).right() + 1 + GridLayout::kSpacing);
    EXPECT_EQ(layout.itemRect(3).top(), 200 + GridLayout::kSpacing);
    EXPECT_EQ(layout.itemRect(3).left(), layout.itemRect(0).left());
    EXPECT_EQ(layout.contentHeight(4), 2 * 200 + GridLayout::kSpacing);
    EXPECT_EQ(layout.contentHeight(0), 0);
}

TEST(GridLayout, HitTestingFindsItemsAndMissesGaps)
{
    // `5` is the item count. A point 8 left of item 1 falls in the 16-point gap, item 5's
    // rectangle lies past the last item, and (5, 5) is in the left margin, so each returns -1.
    const GridLayout layout(1000, 200);
    const QRect second = layout.itemRect(1);
    EXPECT_EQ(layout.indexAt(second.center(), 5), 1);
    EXPECT_EQ(layout.indexAt(QPoint(second.left() - 8, second.center().y()), 5), -1);
    EXPECT_EQ(layout.indexAt(layout.itemRect(5).center(), 5), -1);
    EXPECT_EQ(layout.indexAt(QPoint(5, 5), 5), -1);
}

TEST(GridLayout, VisibleRangeCoversOnlyTheRowsInView)
{
    const GridLayout layout(1000, 200);
    // With these arguments the range covers items 3 to 8, the second and third rows of three. With
    // zero items, a first index past the last marks the range as empty.
    const auto [first, last] = layout.visibleRange(250, 500, 5000);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 8);
    const auto [none, empty] = layout.visibleRange(0, 500, 0);
    EXPECT_GT(none, empty);
}

} // namespace
} // namespace kestrova
