/*
 * Exercises the camera sheet as a widget over fake camera backends, which FakeCameras makes and
 * records so a test can reach the camera in use or see it destroyed. The fixture opens the sheet
 * with a spy on imageCaptured, and takePhoto clicks capture and waits for the approval step. Tests
 * cover the live and approval layouts, JPEG bytes handed over on use, a fresh camera on retake,
 * and each listed way out stopping the camera without delivering. They also cover the disabled
 * capture button's colour in both schemes, and a run against the real multimedia backend on a
 * machine with no camera.
 */
#include "editor/MacCameraSheetView.h"
#include "platform/Diagnostics.h"

#include "editor/CameraPreviewView.h"
#include "editor/CameraSheetController.h"
#include "editor/CapturedPhotoView.h"
#include "platform/camera/QtCameraBackend.h"
#include "ui/Theme.h"

#include "FakeCameras.h"

#include <QApplication>
#include <QCameraDevice>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Looks a child up by object name, with QPushButton as the default type. A missing child is
// recorded as a non-fatal failure naming it, and null is returned to the caller.
template <typename Button = QPushButton> Button *button(const QWidget &sheet, const char *name)
{
    auto *found = sheet.findChild<Button *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

} // namespace

class MacCameraSheetViewTest : public ::testing::Test {
protected:
    void openSheet()
    {
        sheet = std::make_unique<MacCameraSheetView>(cameras.factory());
        // The spy is made right after the sheet, before it is shown, so it counts every
        // imageCaptured the sheet emits.
        delivered = std::make_unique<QSignalSpy>(sheet.get(), &MacCameraSheetView::imageCaptured);
        sheet->show();
    }
    void takePhoto()
    {
        QTest::mouseClick(button(*sheet, "captureButton"), Qt::LeftButton);
        // A failed ASSERT here only returns from takePhoto; the calling test carries on after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->isShowingApproval(); }, 1000));
    }

    FakeCameras cameras;
    std::unique_ptr<MacCameraSheetView> sheet;
    std::unique_ptr<QSignalSpy> delivered;
};

TEST_F(MacCameraSheetViewTest, OpensLiveWithTitleAndButtons)
{
    openSheet();
    // The sheet's fixed size and a preview no taller than 350 are what this test pins; the fake
    // frames are 320 by 240, from the FakeCameras options.
    EXPECT_EQ(sheet->size(), QSize(500, 550));
    EXPECT_EQ(button<QLabel>(*sheet, "titleLabel")->text(), QStringLiteral("Scanner le ticket"));
    EXPECT_EQ(button(*sheet, "captureButton")->text(), QStringLiteral("Prendre la photo"));
    EXPECT_EQ(button(*sheet, "cancelButton")->text(), QStringLiteral("Annuler"));
    EXPECT_TRUE(button(*sheet, "captureButton")->isEnabled());
    EXPECT_FALSE(sheet->isShowingApproval());
    // The preview must show the camera the factory made last.
    EXPECT_EQ(sheet->previewView()->camera(), cameras.last());
    EXPECT_TRUE(sheet->previewView()->hasFrame());
    EXPECT_LE(sheet->previewView()->height(), 350);
}

TEST_F(MacCameraSheetViewTest, PhotoIsShownForApprovalWithRetakeAndUse)
{
    openSheet();
    takePhoto();
    EXPECT_EQ(button(*sheet, "retakeButton")->text(), QStringLiteral("Reprendre"));
    EXPECT_EQ(button(*sheet, "useButton")->text(), QStringLiteral("Utiliser cette photo"));
    EXPECT_TRUE(button(*sheet, "useButton")->isVisible());
    EXPECT_FALSE(button(*sheet, "captureButton")->isVisible());
    EXPECT_TRUE(button(*sheet, "cancelButton")->isVisible());
    // The captured photo must fit the view's width and a height of 350.
    const QRect photo = sheet->photoView()->photoRect();
    EXPECT_LE(photo.height(), 350);
    EXPECT_LE(photo.width(), sheet->photoView()->width());
}

TEST_F(MacCameraSheetViewTest, UseHandsOverJpegAndClosesWithTheCameraStopped)
{
    openSheet();
    takePhoto();
    QPointer<FakeCameraBackend> camera = cameras.last();
    QTest::mouseClick(button(*sheet, "useButton"), Qt::LeftButton);
    ASSERT_EQ(delivered->size(), 1);
    // The delivered data is the first argument of the single signal received; its first two bytes
    // must be the JPEG start marker.
    EXPECT_TRUE(delivered->first().first().toByteArray().startsWith("\xff\xd8"));
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_FALSE(camera->isRunning());
}

TEST_F(MacCameraSheetViewTest, RetakeComesBackLiveOnAFreshCamera)
{
    openSheet();
    takePhoto();
    QTest::mouseClick(button(*sheet, "retakeButton"), Qt::LeftButton);
    EXPECT_FALSE(sheet->isShowingApproval());
    // Retake asks the factory for a second camera instead of restarting the first one.
    ASSERT_EQ(cameras.made.size(), 2);
    EXPECT_EQ(sheet->previewView()->camera(), cameras.last());
    EXPECT_TRUE(cameras.last()->isRunning());
    EXPECT_TRUE(sheet->isVisible());
}

// One way to leave the sheet: whether a photo is taken first, and the action that closes the
// sheet.
struct WayOut {
    const char *name;
    bool approving;
    std::function<void(MacCameraSheetView &)> leave;
};
class MacCameraSheetWayOut : public MacCameraSheetViewTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(MacCameraSheetWayOut, StopsTheCameraAndDeliversNothing)
{
    openSheet();
    if (GetParam().approving)
        takePhoto();
    QPointer<FakeCameraBackend> camera = cameras.last();
    GetParam().leave(*sheet);
    EXPECT_FALSE(sheet->isVisible());
    // Leaving may destroy the camera or only stop it; either one passes.
    EXPECT_TRUE(camera.isNull() || !camera->isRunning());
    EXPECT_TRUE(delivered->isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, MacCameraSheetWayOut,
    ::testing::Values(
        WayOut{"CloseButtonWhileLive", false,
               [](MacCameraSheetView &s) {
                   QTest::mouseClick(button<QToolButton>(s, "closeButton"), Qt::LeftButton);
               }},
        WayOut{"CancelWhileApproving", true,
               [](MacCameraSheetView &s) { QTest::mouseClick(button(s, "cancelButton"), Qt::LeftButton); }},
        WayOut{"EscapeKey", false, [](MacCameraSheetView &s) { QTest::keyClick(&s, Qt::Key_Escape); }},
        WayOut{"WindowClosed", true, [](MacCameraSheetView &s) { s.close(); }},
        WayOut{"HiddenByItsPresenter", false, [](MacCameraSheetView &s) { s.hide(); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Destroying the sheet also destroys its camera, which the QPointer then reads as null.
TEST_F(MacCameraSheetViewTest, DestroyingTheSheetStopsTheCamera)
{
    openSheet();
    QPointer<FakeCameraBackend> camera = cameras.last();
    ASSERT_TRUE(camera->isRunning());
    sheet.reset();
    EXPECT_TRUE(camera.isNull());
}

TEST_F(MacCameraSheetViewTest, PhotoThatCannotBeConvertedKeepsTheSheetOpen)
{
    openSheet();
    // The next photo the fake camera hands over, built so that converting it for hand-over fails.
    // The sheet must then stay open, deliver nothing and leave the approval step.
    QImage tooWide(70000, 1, QImage::Format_Mono);
    tooWide.fill(0);
    cameras.last()->setNextPhoto(tooWide);
    takePhoto();
    const DiagnosticsCapture captured;
    QTest::mouseClick(button(*sheet, "useButton"), Qt::LeftButton);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(delivered->isEmpty());
    EXPECT_FALSE(sheet->isShowingApproval());
}

// Before the camera answers, "Prendre la photo" looks like any disabled button of the scheme.
class MacCameraSheetScheme : public ::testing::TestWithParam<ColorScheme> {
protected:
    // Theme is one shared instance, so each case's scheme is set back to light in the destructor
    // for the tests that come after.
    MacCameraSheetScheme() { Theme::instance().setScheme(GetParam()); }
    ~MacCameraSheetScheme() override { Theme::instance().setScheme(ColorScheme::light); }
};

TEST_P(MacCameraSheetScheme, DrawsTheDisabledCaptureButtonInThePalette)
{
    FakeCameras cameras;
    // The sheet is grabbed without being shown, and the test first asserts that capture is still
    // disabled.
    MacCameraSheetView sheet(cameras.factory());
    auto *capture = button(sheet, "captureButton");
    ASSERT_FALSE(capture->isEnabled());
    const QImage drawn = capture->grab().toImage();
    // Above the caption, inside the rounded edge.
    const QColor fill = drawn.pixelColor(drawn.width() / 2, 3 * int(drawn.devicePixelRatio()));
    // Compared as ARGB hex names, so a difference in alpha also fails, with both names printed on
    // failure.
    EXPECT_EQ(fill.name(QColor::HexArgb),
              QApplication::palette().color(QPalette::Disabled, QPalette::Button).name(QColor::HexArgb));
}

// Instance names must be valid identifiers, hence the fixed Dark and Light labels.
INSTANTIATE_TEST_SUITE_P(BothSchemes, MacCameraSheetScheme,
                         ::testing::Values(ColorScheme::light, ColorScheme::dark),
                         [](const auto &info) { return info.param == ColorScheme::dark ? "Dark" : "Light"; });

// Runs against QtMultimedia itself: on a machine without a camera (CI) the sheet must stay usable.
TEST(MacCameraSheetViewRealCamera, WithoutACameraShowsAnEmptyAreaAndCannotCapture)
{
    // With a real device present, the checks about a missing camera cannot hold, so the test is
    // skipped.
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "a camera is present";
    const DiagnosticsCapture captured;
    MacCameraSheetView sheet(QtCameraBackend::factory());
    QSignalSpy delivered(&sheet, &MacCameraSheetView::imageCaptured);
    sheet.show();
    auto *capture = button(sheet, "captureButton");
    EXPECT_FALSE(capture->isEnabled());
    // The disabled button is clicked, then the controller is asked directly, past the button;
    // neither may lead to the approval step.
    QTest::mouseClick(capture, Qt::LeftButton);
    sheet.controller()->requestCapture();
    // Waits up to five seconds for the backend's failure to be printed, then processes pending
    // events once more before the checks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !captured.printed().isEmpty(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(sheet.previewView()->hasFrame());
    EXPECT_EQ(sheet.previewView()->message(),
              CameraSheetController::problemText(CameraBackend::Failure::noDevice));
    EXPECT_FALSE(sheet.isShowingApproval());
    QTest::mouseClick(button(sheet, "cancelButton"), Qt::LeftButton);
    // Exactly one line is printed over the whole run: the one for the missing device.
    EXPECT_EQ(captured.printed().toStdString(), "No video device available\n");
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(delivered.isEmpty());
}
