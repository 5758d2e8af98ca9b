#pragma once

#include "platform/camera/CameraBackend.h"

#include <QTimer>

#include <optional>

namespace kestrova {

// A camera that paints its own pictures: a receipt on a desk. Used where no camera can be
// relied on (tests, screenshots); it behaves like the real session, diagnostics included.
class FakeCameraBackend final : public CameraBackend {
    Q_OBJECT
public:
    struct Options {
        bool hasDevice = true;
        bool canCapture = true;
        QSize frameSize{1280, 960};
        // 0 sends one frame at start and further frames only through sendFrame().
        int frameIntervalMs = 0;
    };

    explicit FakeCameraBackend(Options options, QObject *parent = nullptr);
    FakeCameraBackend()
        : FakeCameraBackend(Options{})
    {
    }
    ~FakeCameraBackend() override;

    void start() override;
    void capturePhoto() override;
    void stop() override;
    bool isRunning() const override { return m_running; }
    bool isReadyForCapture() const override { return m_running && m_options.canCapture; }

    // The next photo, instead of the current frame; a null image stands for unreadable photo data.
    void setNextPhoto(QImage photo) { m_nextPhoto = std::move(photo); }
    void sendFrame();

    int captureRequests() const { return m_captureRequests; }
    int stopCount() const { return m_stopCount; }

    static QImage paintFrame(QSize size, int index);

private:
    Options m_options;
    bool m_started = false;
    bool m_running = false;
    int m_frameIndex = 0;
    int m_captureRequests = 0;
    int m_stopCount = 0;
    QImage m_currentFrame;
    std::optional<QImage> m_nextPhoto;
    QTimer m_frameTimer;
};

} // namespace kestrova
