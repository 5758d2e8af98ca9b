/*
 * Writes each camera problem through diagnostic() and signals the two that leave a session without
 * a camera; capture errors are only logged.
 */
#include "platform/camera/CameraBackend.h"

#include "platform/Diagnostics.h"

namespace kestrova {

void CameraBackend::reportNoDevice()
{
    diagnostic(QStringLiteral("No video device available"));
    emit failed(Failure::noDevice);
}

void CameraBackend::reportSetupError(const QString &description)
{
    diagnostic(QStringLiteral("Error setting up camera: ") + description);
    emit failed(Failure::setupError);
}

void CameraBackend::reportCaptureError(const QString &description)
{
    // A failed capture leaves the session usable, so failed() is not emitted.
    diagnostic(QStringLiteral("Error capturing photo: ") + description);
}

void CameraBackend::deliverPhoto(const QImage &photo)
{
    // A null image is logged and dropped: photoCaptured never carries one.
    if (photo.isNull()) {
        diagnostic(QStringLiteral("Could not create image from photo data"));
        return;
    }
    emit photoCaptured(photo);
}

} // namespace kestrova
