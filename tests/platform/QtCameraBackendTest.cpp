/*
 * Runs the Qt camera backend on a machine with no video input and checks that it stays idle.
 * Repeated start, capture and stop calls must yield exactly one diagnostic line and no photo or
 * frame signal, and leave a session that is neither running nor ready.
 */
#include "platform/camera/QtCameraBackend.h"
#include "platform/Diagnostics.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;

// Machines without a camera (CI) must get a quiet, idle session and a single diagnostic.
TEST(QtCameraBackend, WithoutACameraStaysIdleAndSaysSoOnce)
{
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "a camera is present";
    QtCameraBackend camera;
    QSignalSpy photos(&camera, &CameraBackend::photoCaptured);
    QSignalSpy frames(&camera, &CameraBackend::frameAvailable);
    const DiagnosticsCapture captured;
    camera.start();
    camera.start();
    camera.capturePhoto();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !captured.printed().isEmpty(); }, 5000));
    // Lets queued signals be delivered before the spies and the diagnostic are checked.
    QCoreApplication::processEvents();
    camera.stop();
    camera.stop();
    EXPECT_EQ(captured.printed().toStdString(), "No video device available\n");
    EXPECT_FALSE(camera.isRunning());
    EXPECT_FALSE(camera.isReadyForCapture());
    EXPECT_TRUE(photos.isEmpty());
    EXPECT_TRUE(frames.isEmpty());
}
