/*
 * Tests drive CameraSheetController against fake camera backends that FakeCameras builds through
 * its factory, so each test can count the sessions made and check whether the latest one is
 * running. The fixture's spies record handed-over photos and dismiss requests from construction
 * onward, so every test can read them afterwards. takePhoto needs start() to have been called
 * first; it asks for a capture and waits until the controller reports a preview.
 */
#include "editor/CameraSheetController.h"
#include "platform/Diagnostics.h"

#include "FakeCameras.h"

#include <QBuffer>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

class CameraSheetControllerTest : public ::testing::Test {
protected:
    // Fails the calling test if no previewChanged arrives within one second or the preview flag
    // stays off afterwards.
    void takePhoto()
    {
        QSignalSpy preview(&controller, &CameraSheetController::previewChanged);
        controller.requestCapture();
        ASSERT_TRUE(preview.wait(1000));
        ASSERT_TRUE(controller.showPreview());
    }

    FakeCameras cameras;
    // Must stay declared after cameras, since members are built in declaration order and the
    // controller is given that factory.
    CameraSheetController controller{cameras.factory()};
    QSignalSpy delivered{&controller, &CameraSheetController::imageCaptured};
    QSignalSpy dismissed{&controller, &CameraSheetController::dismissRequested};
};

TEST_F(CameraSheetControllerTest, StartsOneLiveSessionReadyToCapture)
{
    controller.start();
    controller.start();
    // The second start() must not build a second backend; made counts every backend the factory
    // produced.
    ASSERT_EQ(cameras.made.size(), 1);
    EXPECT_TRUE(cameras.last()->isRunning());
    EXPECT_TRUE(controller.canCapture());
    EXPECT_FALSE(controller.showPreview());
}

TEST_F(CameraSheetControllerTest, PhotoWaitsForApprovalWhileTheSessionRuns)
{
    controller.start();
    takePhoto();
    EXPECT_EQ(controller.capturedImage().size(), QSize(320, 240));
    EXPECT_TRUE(cameras.last()->isRunning());
    EXPECT_TRUE(delivered.isEmpty());
}

TEST_F(CameraSheetControllerTest, UsingThePhotoHandsOverJpegThenStopsAndCloses)
{
    controller.start();
    takePhoto();
    controller.useCapturedPhoto();
    ASSERT_EQ(delivered.size(), 1);
    QByteArray jpeg = delivered.first().first().toByteArray();
    QBuffer buffer(&jpeg);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(320, 240));
    EXPECT_EQ(dismissed.size(), 1);
    EXPECT_FALSE(cameras.last()->isRunning());
}

TEST_F(CameraSheetControllerTest, RetakeDiscardsThePhotoAndStartsAFreshSession)
{
    controller.start();
    takePhoto();
    QPointer<FakeCameraBackend> first = cameras.last();
    controller.retakePhoto();
    EXPECT_FALSE(controller.showPreview());
    EXPECT_TRUE(controller.capturedImage().isNull());
    ASSERT_EQ(cameras.made.size(), 2);
    // The QPointer turns null only once the first backend object has been destroyed, which is how
    // the test sees that the old session was dropped rather than kept.
    EXPECT_TRUE(first.isNull()) << "the replaced session must go away, and stop with it";
    EXPECT_TRUE(cameras.last()->isRunning());
    EXPECT_TRUE(dismissed.isEmpty());
}

TEST_F(CameraSheetControllerTest, ClosingWhileLiveOrApprovingStopsAndDeliversNothing)
{
    controller.start();
    controller.closeCameraSheet();
    EXPECT_FALSE(cameras.last()->isRunning());
    EXPECT_EQ(dismissed.size(), 1);

    // A second controller on the same factory, so cameras.last() below refers to its session, not
    // the closed one above.
    CameraSheetController approving(cameras.factory());
    QSignalSpy approvingDelivered(&approving, &CameraSheetController::imageCaptured);
    approving.start();
    QSignalSpy preview(&approving, &CameraSheetController::previewChanged);
    approving.requestCapture();
    ASSERT_TRUE(preview.wait(1000));
    approving.closeCameraSheet();
    EXPECT_FALSE(cameras.last()->isRunning());
    EXPECT_TRUE(approvingDelivered.isEmpty());
}

TEST_F(CameraSheetControllerTest, TwoQuickRequestsShowThePhotoDeliveredLast)
{
    controller.start();
    QImage second(10, 20, QImage::Format_RGB32);
    second.fill(Qt::green);
    controller.requestCapture();
    // The next photo changes between the two requests, so the 10×20 size can only come from the
    // second capture.
    cameras.last()->setNextPhoto(second);
    controller.requestCapture();
    // Waits instead of checking at once because the captures may be delivered later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.capturedImage().size() == QSize(10, 20); }, 1000));
    EXPECT_EQ(cameras.last()->captureRequests(), 2);
}

TEST_F(CameraSheetControllerTest, PhotoThatCannotBecomeJpegKeepsTheSheetOpen)
{
    controller.start();
    // JPEG cannot hold an image wider than 65535 pixels.
    QImage tooWide(70000, 1, QImage::Format_Mono);
    tooWide.fill(0);
    cameras.last()->setNextPhoto(tooWide);
    takePhoto();
    // Created just before the call, so only the diagnostics printed while converting are
    // collected.
    const DiagnosticsCapture captured;
    controller.useCapturedPhoto();
    const std::string out = captured.printed().toStdString();
    EXPECT_TRUE(delivered.isEmpty());
    EXPECT_TRUE(dismissed.isEmpty());
    // After the failed conversion the preview is gone but the session keeps running, so the person
    // can capture again.
    EXPECT_FALSE(controller.showPreview());
    EXPECT_TRUE(cameras.last()->isRunning());
    EXPECT_NE(out.find("Could not convert photo to JPEG"), std::string::npos) << out;
}

TEST_F(CameraSheetControllerTest, WithoutACameraNothingCanBeCaptured)
{
    cameras.options.hasDevice = false;
    const DiagnosticsCapture captured;
    controller.start();
    controller.requestCapture();
    // The missing device is only reported after a while, so the test polls for up to five seconds
    // until something has been printed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !captured.printed().isEmpty(); }, 5000));
    // Lets events still queued be handled before the controller's state is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(captured.printed().toStdString(), "No video device available\n");
    EXPECT_FALSE(controller.canCapture());
    EXPECT_FALSE(controller.showPreview());
    // Said in the sheet too, in French.
    EXPECT_EQ(controller.problem(), CameraSheetController::problemText(CameraBackend::Failure::noDevice));
    EXPECT_TRUE(controller.problem().startsWith(QString::fromUtf8("Aucune caméra")));
}

TEST_F(CameraSheetControllerTest, DestroyingTheControllerStopsItsSession)
{
    // Held in a unique_ptr so the moment of destruction is chosen by the test.
    auto owned = std::make_unique<CameraSheetController>(cameras.factory());
    owned->start();
    QPointer<FakeCameraBackend> camera = cameras.last();
    ASSERT_TRUE(camera && camera->isRunning());
    owned.reset();
    EXPECT_TRUE(camera.isNull());
}
