/*
 * Checks RememberedPlacement::restore, which turns a placement kept from an earlier run (geometry,
 * maximised flag and the scale it was left at) into where the window opens on the current screen,
 * and the text form in which that placement is kept. Each PlacementCase gives the kept placement
 * or none, the available area, the current scale and an optional least size; the parameterised
 * test compares geometry and maximised flag, then checks that the geometry plus the window's
 * decoration allowance lies within the available area. The text tests round-trip two placements
 * and feed malformed texts that must give nothing.
 */
#include "library/RememberedPlacement.h"

#include <gtest/gtest.h>

#include <optional>

namespace kestrova {
namespace {

// 1366 × 768 in device pixels, as a laptop's desktop reports it at each scale.
constexpr QRect kLaptopAtOne(0, 0, 1366, 768);
// 1366 / 1.25 = 1092.8 and 768 / 1.25 = 614.4, rounded to 1093 and 614; the next line halves 1366
// × 768 for scale 2.
constexpr QRect kLaptopAtOneAndAQuarter(0, 0, 1093, 614);
constexpr QRect kLaptopAtTwo(0, 0, 683, 384);

struct PlacementCase {
    const char *name;
    // std::nullopt means nothing was remembered.
    std::optional<RememberedPlacement> kept;
    QRect available;
    qreal scale;
    RememberedPlacement::Placement expected;
    // Left as an empty size except in SmallerThanItsLeastSize.
    QSize least = {};
};

// gtest calls this to print a failing parameter, so failures show the case's name.
void PrintTo(const PlacementCase &c, std::ostream *os)
{
    *os << c.name;
}

class Restore : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Restore, OpensWithinTheScreenAsItWasLeft)
{
    const PlacementCase &c = GetParam();
    // The expected geometries trace the scale change: in FloatingThenALargerScale, 1000 × 560 left
    // at 1.25 becomes 625 × 350 at 2 (factor 0.625), x 46 becomes 29, and the height is cut to 344
    // so the bottom meets the screen's 384.
    const auto placement = RememberedPlacement::restore(c.kept, c.available, c.scale, c.least);
    EXPECT_EQ(placement.geometry, c.expected.geometry);
    EXPECT_EQ(placement.maximised, c.expected.maximised);
    // Whatever was remembered, the window and its title bar are on the screen.
    EXPECT_TRUE(c.available.contains(placement.geometry.marginsAdded(WindowPlacement::kDecorationAllowance)));
}

// More traces: FloatingThenASmallerScale doubles 683 × 344 at y 40 to 1366 × 688 at y 80;
// MaximisedThenASmallerScale multiplies 600 × 300 at (10, 40) by 2 / 1.25 = 1.6 to 960 × 480 at
// (16, 64); LargerThanTheScreen cuts 1700 × 900 to 1366 × 728 at (0, 40); OffTheScreen pulls x
// 3000 back to 1366 − 800 = 566; SmallerThanItsLeastSize grows 500 × 200 to 683 × 311 and moves it
// to y 384 − 311 = 73.
INSTANTIATE_TEST_SUITE_P(
    SavedStateScreenAndScale, Restore,
    ::testing::Values(
        PlacementCase{"NothingRemembered", std::nullopt, kLaptopAtTwo, 2, {QRect(0, 40, 683, 344), false}},
        PlacementCase{"FitsAtTheSameScale",
                      RememberedPlacement(QRect(30, 50, 900, 480), false, 1),
                      kLaptopAtOne,
                      1,
                      {QRect(30, 50, 900, 480), false}},
        PlacementCase{"LargerThanTheScreen",
                      RememberedPlacement(QRect(100, 80, 1700, 900), false, 1),
                      kLaptopAtOne,
                      1,
                      {QRect(0, 40, 1366, 728), false}},
        PlacementCase{"MaximisedAtTheSameScale",
                      RememberedPlacement(QRect(30, 50, 900, 480), true, 1),
                      kLaptopAtOne,
                      1,
                      {QRect(30, 50, 900, 480), true}},
        // Maximised at 1.25, opened at 2: still maximised, its floating size within the screen.
        PlacementCase{"MaximisedThenALargerScale",
                      RememberedPlacement(QRect(46, 40, 1000, 560), true, 1.25),
                      kLaptopAtTwo,
                      2,
                      {QRect(29, 40, 625, 344), true}},
        PlacementCase{"FloatingThenALargerScale",
                      RememberedPlacement(QRect(46, 40, 1000, 560), false, 1.25),
                      kLaptopAtTwo,
                      2,
                      {QRect(29, 40, 625, 344), false}},
        // Left at 2 filling the screen, opened at 1: the same part of the screen, not forgotten.
        PlacementCase{"FloatingThenASmallerScale",
                      RememberedPlacement(QRect(0, 40, 683, 344), false, 2),
                      kLaptopAtOne,
                      1,
                      {QRect(0, 80, 1366, 688), false}},
        PlacementCase{"MaximisedThenASmallerScale",
                      RememberedPlacement(QRect(10, 40, 600, 300), true, 2),
                      kLaptopAtOneAndAQuarter,
                      1.25,
                      {QRect(16, 64, 960, 480), true}},
        // Its columns want more than it was left with: it grows, within the screen.
        PlacementCase{"SmallerThanItsLeastSize",
                      RememberedPlacement(QRect(400, 300, 500, 200), false, 2),
                      kLaptopAtTwo,
                      2,
                      {QRect(0, 73, 683, 311), false},
                      QSize(683, 311)},
        PlacementCase{"OffTheScreen",
                      RememberedPlacement(QRect(3000, -500, 800, 500), false, 1),
                      kLaptopAtOne,
                      1,
                      {QRect(566, 40, 800, 500), false}}),
    [](const auto &info) { return std::string(info.param.name); });

// toText then fromText gives an equal placement, with a negative x, a maximised flag and a
// fractional scale among the two cases.
TEST(RememberedPlacementText, ComesBackAsItWasKept)
{
    for (const RememberedPlacement &kept : {RememberedPlacement(QRect(-20, 40, 900, 480), true, 1.25),
                                            RememberedPlacement(QRect(0, 0, 683, 344), false, 2)})
        EXPECT_EQ(RememberedPlacement::fromText(kept.toText()), kept) << kept.toText().toStdString();
}

// Empty text, too few fields, a letter, a field of 0, 2, nan or -1 where a number in range is
// needed, or a byte string that is not such text, each give std::nullopt rather than a placement.
TEST(RememberedPlacementText, OtherTextIsNothingRemembered)
{
    for (const char *text : {"", "1,2,3", "a,2,300,200,0,1", "0,0,0,200,0,1", "0,0,300,200,2,1",
                             "0,0,300,200,0,0", "0,0,300,200,0,nan", "0,0,300,200,0,-1", "\x01\xd9\xd0\xcb"})
        EXPECT_EQ(RememberedPlacement::fromText(QString::fromLatin1(text)), std::nullopt) << text;
}

} // namespace
} // namespace kestrova
