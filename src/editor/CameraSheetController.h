#pragma once

#include "platform/camera/CameraBackend.h"

#include <QByteArray>
#include <QImage>
#include <QObject>

#include <memory>
#include <optional>

namespace kestrova {

// What the camera sheet decides, without widgets: the live session, the photo waiting for
// approval, its hand-over as JPEG, and stopping the camera on every way out.
class CameraSheetController : public QObject {
    Q_OBJECT
public:
    static constexpr int jpegQuality = 80;

    explicit CameraSheetController(CameraBackendFactory factory, QObject *parent = nullptr);
    ~CameraSheetController() override;

    // Starts the first session; later calls do nothing.
    void start();

    CameraBackend *camera() const { return m_camera.get(); }
    bool canCapture() const { return m_camera && m_camera->isReadyForCapture(); }
    // True while the taken photo is shown for approval.
    bool showPreview() const { return m_showPreview && !m_capturedImage.isNull(); }
    QImage capturedImage() const { return m_capturedImage; }
    // Why the live area stays empty, in French; empty while the camera works or starts.
    const QString &problem() const { return m_problem; }
    static QString problemText(CameraBackend::Failure failure);

    void requestCapture();
    void retakePhoto();
    void useCapturedPhoto();
    void closeCameraSheet();
    void stopCamera();

    // Null when the image cannot be written as JPEG.
    static std::optional<QByteArray> jpegBytes(const QImage &image);

signals:
    void cameraChanged(kestrova::CameraBackend *camera);
    void canCaptureChanged(bool canCapture);
    void previewChanged();
    void imageCaptured(const QByteArray &jpeg);
    void dismissRequested();
    void problemChanged(const QString &problem);

private:
    void startSession();
    void takePhoto(const QImage &photo);
    void setProblem(const QString &problem);

    CameraBackendFactory m_factory;
    std::unique_ptr<CameraBackend> m_camera;
    QImage m_capturedImage;
    bool m_showPreview = false;
    QString m_problem;
};

} // namespace kestrova
