#pragma once

#include "platform/camera/FakeCameraBackend.h"

#include <QList>
#include <QPointer>

namespace kestrova::test {

// Hands out fake sessions and remembers them, so a test can look at each one, or see it gone.
struct FakeCameras {
    FakeCameraBackend::Options options{.frameSize = QSize(320, 240)};
    QList<QPointer<FakeCameraBackend>> made;

    CameraBackendFactory factory()
    {
        return [this]() -> std::unique_ptr<CameraBackend> {
            auto camera = std::make_unique<FakeCameraBackend>(options);
            made << camera.get();
            return camera;
        };
    }
    FakeCameraBackend *last() const { return made.isEmpty() ? nullptr : made.last().data(); }
};

} // namespace kestrova::test
