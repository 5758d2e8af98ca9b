/*
 * Checks FakeCameraBackend in the CameraBackend role. Photos arrive by photoCaptured only after
 * capturePhoto has returned, one per request, at 1280 by 960 by default. A stopped session sends
 * neither photos nor frames, and stopping twice counts once. Image data that cannot be read prints
 * a diagnostic line, delivers nothing and leaves the session running.
 */
#include "platform/camera/FakeCameraBackend.h"
#include "platform/Diagnostics.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;

TEST(FakeCameraBackend, DeliversOnePhotoPerRequestAfterTheRequestReturns)
{
    FakeCameraBackend camera;
    QSignalSpy photos(&camera, &CameraBackend::photoCaptured);
    camera.start();
    ASSERT_TRUE(camera.isReadyForCapture());
    camera.capturePhoto();
    // Nothing has arrived yet, so delivery is deferred to the event loop rather than made inside
    // the call.
    EXPECT_TRUE(photos.isEmpty());
    camera.capturePhoto();
    EXPECT_TRUE(QTest::qWaitFor([&] { return photos.size() == 2; }, 1000));
    EXPECT_EQ(photos.first().first().value<QImage>().size(), QSize(1280, 960));
}

TEST(FakeCameraBackend, StoppedSessionTakesNoPhotoAndSendsNoFrame)
{
    FakeCameraBackend camera;
    camera.start();
    camera.stop();
    camera.stop();
    QSignalSpy photos(&camera, &CameraBackend::photoCaptured);
    QSignalSpy frames(&camera, &CameraBackend::frameAvailable);
    camera.capturePhoto();
    camera.sendFrame();
    // A capture is delivered by a zero-time timer: whatever was asked for has come by now.
    QCoreApplication::processEvents();
    // The second stop() on a stopped session is not counted.
    EXPECT_EQ(camera.stopCount(), 1);
    EXPECT_TRUE(photos.isEmpty());
    EXPECT_TRUE(frames.isEmpty());
}

TEST(FakeCameraBackend, UnreadablePhotoDataIsPrintedAndNotDelivered)
{
    FakeCameraBackend camera;
    camera.start();
    // A null image stands for photo data that cannot be made into an image.
    camera.setNextPhoto(QImage());
    QSignalSpy photos(&camera, &CameraBackend::photoCaptured);
    const DiagnosticsCapture captured;
    camera.capturePhoto();
    QCoreApplication::processEvents();
    EXPECT_EQ(captured.printed().toStdString(), "Could not create image from photo data\n");
    EXPECT_TRUE(photos.isEmpty());
    // The failure ends only that capture; the session keeps running.
    EXPECT_TRUE(camera.isRunning());
}
