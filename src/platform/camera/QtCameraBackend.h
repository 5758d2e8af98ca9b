#pragma once

#include "platform/camera/CameraBackend.h"

#include <QMediaCaptureSession>
#include <QVideoSink>

#include <memory>

class QCamera;
class QImageCapture;
class QVideoFrame;

namespace kestrova {

// The computer's default camera through QtMultimedia; frames come from a video sink that we paint.
class QtCameraBackend final : public CameraBackend {
    Q_OBJECT
public:
    explicit QtCameraBackend(QObject *parent = nullptr);
    ~QtCameraBackend() override;

    // What the application hands to the camera sheet: one new real session per call.
    static CameraBackendFactory factory();

    void start() override;
    void capturePhoto() override;
    void stop() override;
    bool isRunning() const override { return m_running; }
    bool isReadyForCapture() const override;

private:
    void connectSignals();
    void showFrame(const QVideoFrame &frame);

    bool m_started = false;
    bool m_running = false;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_capture;
};

} // namespace kestrova
