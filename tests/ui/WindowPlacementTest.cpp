#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

struct PlacementCase {
    const char *screen;
    QRect available;
    QRect expected;
};

class FirstGeometry : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FirstGeometry, FitsTheFreeAreaAndIsCentredOnIt)
{
    const QRect geometry = WindowPlacement::firstGeometry(WindowPlacement::kFirstSize, GetParam().available);
    EXPECT_EQ(geometry, GetParam().expected) << GetParam().screen;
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

// A geometry remembered on one screen, brought back on another or at another scale.
struct RestoredCase {
    const char *label;
    QRect remembered;
    QRect available;
    QRect expected;
    // The window manager's frame, once known; before that, the room kept for it.
    QMargins frame = WindowPlacement::kDecorationAllowance;
};

class RestoredGeometry : public ::testing::TestWithParam<RestoredCase> {};

TEST_P(RestoredGeometry, IsKeptWithinTheFreeAreaOfTheScreenItOpensOn)
{
    const QRect kept =
        WindowPlacement::keptWithin(GetParam().remembered, GetParam().available, GetParam().frame);
    EXPECT_EQ(kept, GetParam().expected) << GetParam().label;
    EXPECT_TRUE(GetParam().available.contains(kept.marginsAdded(GetParam().frame))) << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RestoredGeometry,
    ::testing::Values(
        // Quit at scale 1 on 1366x768 with the window widened, started again at scale 1.25.
        RestoredCase{"1366x768 at scale 1.25", QRect(0, 40, 1500, 910), QRect(0, 0, 1093, 614),
                     QRect(0, 40, 1093, 574)},
        RestoredCase{"1920x1080 window on 1024x768", QRect(360, 176, 1200, 800), QRect(0, 0, 1024, 768),
                     QRect(0, 40, 1024, 728)},
        RestoredCase{"1920x1080 at scale 2", QRect(200, 100, 1200, 800), QRect(0, 0, 960, 540),
                     QRect(0, 40, 960, 500)},
        RestoredCase{"fits, moved back from the right edge", QRect(900, 100, 600, 400),
                     QRect(0, 0, 1366, 728), QRect(766, 100, 600, 400)},
        RestoredCase{"fits where it was", QRect(100, 80, 800, 600), QRect(0, 0, 1366, 728),
                     QRect(100, 80, 800, 600)},
        RestoredCase{"left on a screen to the right", QRect(2000, 100, 800, 600), QRect(1920, 0, 1280, 1024),
                     QRect(2000, 100, 800, 600)},
        RestoredCase{"title bar above the top", QRect(100, 0, 800, 600), QRect(0, 32, 1920, 1048),
                     QRect(100, 72, 800, 600)},
        // Framed by the window manager: the client area landed below where it was asked.
        RestoredCase{"framed, bottom past the screen", QRect(1, 60, 1364, 728), QRect(0, 0, 1366, 768),
                     QRect(1, 35, 1364, 728), QMargins(1, 23, 1, 5)},
        RestoredCase{"framed at scale 1.25, right and bottom past the screen", QRect(83, 60, 1060, 574),
                     QRect(0, 0, 1093, 614), QRect(32, 37, 1060, 574), QMargins(1, 19, 1, 3)},
        RestoredCase{"framed larger than the screen", QRect(0, 40, 1500, 910), QRect(0, 0, 1366, 768),
                     QRect(1, 23, 1364, 740), QMargins(1, 23, 1, 5)},
        RestoredCase{"framed and within the screen", QRect(100, 80, 800, 600), QRect(0, 0, 1366, 768),
                     QRect(100, 80, 800, 600), QMargins(1, 23, 1, 5)}));

// The settings window over the main window, wherever that stands on its screen.
struct OverCase {
    const char *label;
    QRect owner;
    QRect available;
    QRect expected;
};

class CentredOver : public ::testing::TestWithParam<OverCase> {};

TEST_P(CentredOver, CentresOnTheOwnerWithinItsScreen)
{
    EXPECT_EQ(WindowPlacement::centredOver(QSize(500, 400), GetParam().owner, GetParam().available),
              GetParam().expected)
        << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(
    Owners, CentredOver,
    ::testing::Values(OverCase{"centred main window", QRect(360, 176, 1200, 800), QRect(0, 32, 1920, 1048),
                               QRect(710, 376, 500, 400)},
                      OverCase{"main window in a corner", QRect(0, 40, 600, 400), QRect(0, 0, 1366, 728),
                               QRect(50, 40, 500, 400)},
                      OverCase{"main window on the second screen", QRect(2200, 300, 1000, 700),
                               QRect(1920, 0, 2560, 1400), QRect(2450, 450, 500, 400)},
                      OverCase{"main window half off the screen", QRect(1200, 400, 800, 600),
                               QRect(0, 0, 1366, 728), QRect(866, 328, 500, 400)}));

TEST(FreeArea, KeepsRoomForAPanelTheDesktopDoesNotReport)
{
    const QRect whole(0, 0, 1366, 768);
    // X11 desktops report their panels: the available area is taken as it is.
    EXPECT_EQ(WindowPlacement::freeArea(QRect(0, 0, 1366, 728), true), QRect(0, 0, 1366, 728));
    // Wayland reports the whole screen; a panel of up to 48 points may still be on it.
    const QRect free = WindowPlacement::freeArea(whole, false);
    EXPECT_EQ(free.height(), 768 - 48);
    EXPECT_EQ(WindowPlacement::firstGeometry(WindowPlacement::kFirstSize, free).height(), 768 - 48 - 40);
}

// The library's list column beside its 251-point sidebar: its 600 points where the screen holds
// both, what the sidebar leaves on a small screen at a large scale.
struct ColumnCase {
    const char *screen;
    int roomWidth;
    int expected;
};

class ColumnMinimum : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnMinimum, GivesWayToWhatTheOtherColumnsLeave)
{
    EXPECT_EQ(WindowPlacement::columnMinimum(600, 251, GetParam().roomWidth), GetParam().expected)
        << GetParam().screen;
}

INSTANTIATE_TEST_SUITE_P(Screens, ColumnMinimum,
                         ::testing::Values(ColumnCase{"1366x768 at scale 1", 1366, 600},
                                           ColumnCase{"exactly both columns", 851, 600},
                                           ColumnCase{"1024x768 at scale 1.25", 819, 568},
                                           ColumnCase{"1366x768 at scale 2", 683, 432},
                                           ColumnCase{"narrower than the sidebar", 200, 1}));

// A sheet that wants more than the screen has: the size and the minimum both give way.
struct FitCase {
    const char *screen;
    QRect available;
    QSize minimum;
    QSize wanted;
    QSize expected;
};

class FitToArea : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToArea, BoundsTheSizeAndTheMinimumByTheRoom)
{
    QWidget sheet;
    sheet.setMinimumSize(GetParam().minimum);
    sheet.resize(GetParam().wanted);
    WindowPlacement::fitToArea(sheet, GetParam().available);
    EXPECT_EQ(sheet.size(), GetParam().expected) << GetParam().screen;
    const QSize room = WindowPlacement::room(GetParam().available);
    EXPECT_TRUE(sheet.minimumWidth() <= room.width() && sheet.minimumHeight() <= room.height())
        << GetParam().screen;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FitToArea,
    ::testing::Values(
        // The statistics sheet: 680 × 820, at least 600 × 700.
        FitCase{"1366x768, 40-point panel", QRect(0, 0, 1366, 728), {600, 700}, {680, 820}, {680, 688}},
        FitCase{"1280x720 without panel", QRect(0, 0, 1280, 720), {600, 700}, {680, 820}, {680, 680}},
        // The detail sheet at scale 2 on a 2880 × 1440 screen.
        FitCase{"1440x720 points", QRect(0, 0, 1440, 720), {500, 600}, {560, 760}, {560, 680}},
        FitCase{"1024x600 netbook", QRect(0, 0, 1024, 576), {500, 600}, {560, 720}, {560, 536}},
        FitCase{"1920x1080: as wanted", QRect(0, 32, 1920, 1048), {500, 600}, {560, 760}, {560, 760}}));

TEST(FitToArea, ASheetNeverSizedTakesItsContentsSizeWithinTheRoom)
{
    QWidget sheet;
    auto *layout = new QVBoxLayout(&sheet);
    auto *scroll = new QScrollArea(&sheet);
    auto *tall = new QWidget;
    tall->setMinimumSize(300, 2000);
    scroll->setWidget(tall);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    layout->addWidget(new QPushButton(QStringLiteral("Fermer"), &sheet));
    WindowPlacement::fitToArea(sheet, QRect(0, 0, 1280, 720));
    EXPECT_LE(sheet.height(), 680);
    EXPECT_GT(sheet.width(), 0);
}

// A window asked for from outside while minimised comes back as it was, and in front.
struct ForwardCase {
    const char *label;
    Qt::WindowStates before;
    Qt::WindowStates after;
};

class BringForward : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(BringForward, RestoresAMinimisedWindowAndActivatesIt)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.setWindowState(GetParam().before);
    ASSERT_TRUE(window.isMinimized());

    WindowPlacement::bringForward(window);
    EXPECT_EQ(window.windowState() & ~Qt::WindowActive, GetParam().after) << GetParam().label;
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << GetParam().label;
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

INSTANTIATE_TEST_SUITE_P(States, BringForward,
                         ::testing::Values(ForwardCase{"minimised", Qt::WindowMinimized, Qt::WindowNoState},
                                           ForwardCase{"minimised while maximised",
                                                       Qt::WindowMinimized | Qt::WindowMaximized,
                                                       Qt::WindowMaximized}));

} // namespace
} // namespace kestrova
