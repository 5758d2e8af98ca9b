/*
 * Saves the camera sheet as two PNG files, one of the live view and one of the approval view after
 * pressing capture, for someone to inspect by eye. The fake frames are 1280×960.
 */
#include "editor/MacCameraSheetView.h"

#include "FakeCameras.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

// Renders the sheet's two blocks to PNG files for a person to look at; runs only when asked.
TEST(CameraSheetRender, LiveAndApprovalBlocks)
{
    const QString target = qEnvironmentVariable("KESTROVA_SCREENSHOT_DIR");
    if (target.isEmpty())
        GTEST_SKIP() << "set KESTROVA_SCREENSHOT_DIR to render";
    QDir().mkpath(target);
    FakeCameras cameras;
    cameras.options.frameSize = QSize(1280, 960);
    MacCameraSheetView sheet(cameras.factory());
    sheet.show();
    // The 50 ms wait lets pending events be handled before grab() takes the picture.
    QTest::qWait(50);
    ASSERT_TRUE(sheet.grab().save(QDir(target).filePath("camera-sheet-live.png")));
    // Looks the capture button up by its object name, the same way a click from the person would
    // reach it.
    sheet.findChild<QPushButton *>("captureButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isShowingApproval(); }, 1000));
    QTest::qWait(50);
    ASSERT_TRUE(sheet.grab().save(QDir(target).filePath("camera-sheet-approval.png")));
}
