/*
 * Opens the system's default video input through one Qt capture session that feeds both an image
 * capture and a video sink. While running, each sink frame becomes a QImage that is emitted as
 * frameAvailable, and captured photos are passed to deliverPhoto. start() creates the camera and
 * capture, wires their signals and starts the camera, and stop() halts it and announces that
 * capture is no longer ready. m_running gates frames, readiness and captures, while m_started lets
 * start() do its work only once per backend. The destructor stops the camera and detaches the
 * session before the owned members are destroyed.
 */
#include "platform/camera/QtCameraBackend.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaDevices>
#include <QVideoFrame>

namespace kestrova {

QtCameraBackend::QtCameraBackend(QObject *parent)
    : CameraBackend(parent)
{
}

QtCameraBackend::~QtCameraBackend()
{
    // Whoever listens may be half destroyed already (the owner is usually going away).
    blockSignals(true);
    stop();
    // Detach before the members go, so the session never points at a destroyed camera.
    m_session.setCamera(nullptr);
    m_session.setImageCapture(nullptr);
    m_session.setVideoSink(nullptr);
}

CameraBackendFactory QtCameraBackend::factory()
{
    return [] { return std::make_unique<QtCameraBackend>(); };
}

void QtCameraBackend::start()
{
    // m_started stays true after stop(), so a later start() on the same backend returns here.
    if (m_started)
        return;
    m_started = true;
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    // With no device, m_running stays false and m_capture null, so captures do nothing and stop()
    // returns before touching the null camera.
    if (device.isNull()) {
        reportNoDevice();
        return;
    }
    m_camera = std::make_unique<QCamera>(device);
    m_capture = std::make_unique<QImageCapture>();
    m_session.setCamera(m_camera.get());
    m_session.setImageCapture(m_capture.get());
    m_session.setVideoSink(&m_sink);
    connectSignals();
    m_camera->start();
    m_running = true;
}

void QtCameraBackend::connectSignals()
{
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString &description) { reportSetupError(description); });
    connect(m_capture.get(), &QImageCapture::errorOccurred, this,
            [](int, QImageCapture::Error, const QString &description) { reportCaptureError(description); });
    connect(m_capture.get(), &QImageCapture::imageCaptured, this,
            [this](int, const QImage &photo) { deliverPhoto(photo); });
    connect(m_capture.get(), &QImageCapture::readyForCaptureChanged, this,
            [this](bool) { emit readyForCaptureChanged(isReadyForCapture()); });
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &QtCameraBackend::showFrame);
}

void QtCameraBackend::showFrame(const QVideoFrame &frame)
{
    if (!m_running)
        return;
    const QImage image = frame.toImage();
    if (!image.isNull())
        emit frameAvailable(image);
}

bool QtCameraBackend::isReadyForCapture() const
{
    return m_running && m_capture && m_capture->isReadyForCapture();
}

void QtCameraBackend::capturePhoto()
{
    if (isReadyForCapture())
        m_capture->capture();
}

void QtCameraBackend::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_camera->stop();
    emit readyForCaptureChanged(false);
}

} // namespace kestrova
