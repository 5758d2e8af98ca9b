#pragma once

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

namespace kestrova {

// One camera session: live frames, one photo per request, stopped for good once stopped.
// Problems are printed on standard output; one that leaves the session without a camera is
// also signalled, for the sheet to say why it stays empty. The session then stays idle.
class CameraBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Finds the default camera and starts it; a second call does nothing.
    virtual void start() = 0;
    // Requests one photo; dropped while the session cannot take one.
    virtual void capturePhoto() = 0;
    // Stops the session; nothing starts it again. Destroying a backend stops it too.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    virtual bool isReadyForCapture() const = 0;

    enum class Failure { noDevice, setupError };

signals:
    void frameAvailable(const QImage &frame);
    void photoCaptured(const QImage &photo);
    void readyForCaptureChanged(bool ready);
    void failed(kestrova::CameraBackend::Failure failure);

protected:
    // Shared by every backend so that the diagnostics read the same.
    void reportNoDevice();
    void reportSetupError(const QString &description);
    static void reportCaptureError(const QString &description);
    void deliverPhoto(const QImage &photo);
};

// Makes a fresh session; taking a photo again after "Reprendre" starts a new one.
using CameraBackendFactory = std::function<std::unique_ptr<CameraBackend>()>;

} // namespace kestrova
