// The camera sheet on the fake camera: live picture and a photo waiting for approval.
#include "Scene.h"

#include "editor/MacCameraSheetView.h"
#include "platform/camera/FakeCameraBackend.h"

#include <QCoreApplication>
#include <QPushButton>

namespace kestrova::screenshots {

namespace {

// Each call of the factory makes a fresh fake backend. hasDevice is captured by value; false gives
// a backend without a camera device.
CameraBackendFactory fakeCamera(bool hasDevice)
{
    return [hasDevice] {
        return std::make_unique<FakeCameraBackend>(FakeCameraBackend::Options{.hasDevice = hasDevice});
    };
}

// The live picture is grabbed first. For approval, the capture button is clicked and events are
// pumped, each pass blocking up to 20 ms, until the sheet shows the photo to approve.
QImage cameraSheet(const SceneContext &context, ColorScheme scheme, bool approval, bool hasDevice = true)
{
    context.setScheme(scheme);
    MacCameraSheetView sheet(fakeCamera(hasDevice));
    const QImage live = context.grab(sheet, MacCameraSheetView::sheetSize);
    if (!approval)
        return live;
    sheet.findChild<QPushButton *>(QStringLiteral("captureButton"))->click();
    while (!sheet.isShowingApproval())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return context.grab(sheet, MacCameraSheetView::sheetSize);
}

} // namespace

KESTROVA_SCENE(camera_sheet_live)
{
    return cameraSheet(context, ColorScheme::light, false);
}

KESTROVA_SCENE(camera_sheet_approval)
{
    return cameraSheet(context, ColorScheme::light, true);
}

KESTROVA_SCENE(camera_sheet_no_camera)
{
    // The sheet as drawn when the backend reports no device.
    return cameraSheet(context, ColorScheme::light, false, false);
}

KESTROVA_SCENE(camera_sheet_live_dark)
{
    return cameraSheet(context, ColorScheme::dark, false);
}

} // namespace kestrova::screenshots
