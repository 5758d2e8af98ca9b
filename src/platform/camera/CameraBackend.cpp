#include "platform/camera/CameraBackend.h"

#include <iostream>

namespace kestrova {

void CameraBackend::reportNoDevice()
{
    std::cout << "No video device available" << std::endl;
}

void CameraBackend::reportSetupError(const QString &description)
{
    std::cout << "Error setting up camera: " << description.toStdString() << std::endl;
}

void CameraBackend::reportCaptureError(const QString &description)
{
    std::cout << "Error capturing photo: " << description.toStdString() << std::endl;
}

void CameraBackend::deliverPhoto(const QImage &photo)
{
    if (photo.isNull()) {
        std::cout << "Could not create image from photo data" << std::endl;
        return;
    }
    emit photoCaptured(photo);
}

} // namespace kestrova
