/*
 * Checks that WindowPlacement::firstGeometry puts a window of kFirstSize on a screen's free area
 * at the rectangle each screen case expects. It also checks that the rectangle, grown by
 * kDecorationAllowance, still lies within that area.
 */
#include "library/WindowPlacement.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// One screen: a label for failure output, the free area given to firstGeometry, and the window
// rectangle it must return.
struct PlacementCase {
    const char *screen;
    QRect available;
    QRect expected;
};

class FirstGeometry : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FirstGeometry, FitsTheFreeAreaAndIsCentredOnIt)
{
    // With the 32-point panel the free area is 1920 by 1048 at y 32. Below the 40-point title
    // allowance, the 800-high window is centred in the remaining 1008: 32 + 40 + 104 = 176. Across
    // the width: (1920 − 1200) / 2 = 360.
    const QRect geometry = WindowPlacement::firstGeometry(WindowPlacement::kFirstSize, GetParam().available);
    EXPECT_EQ(geometry, GetParam().expected) << GetParam().screen;
    // The frame with its decoration must not reach past the free area, so a window shrunk to a
    // small screen still fits.
    EXPECT_TRUE(GetParam().available.contains(geometry.marginsAdded(WindowPlacement::kDecorationAllowance)))
        << GetParam().screen;
}

// Free areas as the desktop reports them, panels removed; 40 points are kept for the title bar.
INSTANTIATE_TEST_SUITE_P(
    Screens, FirstGeometry,
    ::testing::Values(
        PlacementCase{"1920x1080 with a 32-point panel", QRect(0, 32, 1920, 1048),
                      QRect(360, 176, 1200, 800)},
        PlacementCase{"1400x900 at scale 1.25", QRect(0, 0, 1120, 690), QRect(0, 40, 1120, 650)},
        PlacementCase{"1366x768 with a bottom panel", QRect(0, 0, 1366, 728), QRect(83, 40, 1200, 688)},
        PlacementCase{"second screen on the right", QRect(1920, 0, 2560, 1400), QRect(2600, 320, 1200, 800)},
        PlacementCase{"screen exactly the size", QRect(0, 0, 1200, 840), QRect(0, 40, 1200, 800)}));

} // namespace
} // namespace kestrova
