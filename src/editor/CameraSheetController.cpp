/*
 * Runs the camera sheet's flow: start creates a session from the factory, a delivered photo is
 * held for approval, retakePhoto drops it and builds a fresh session, and useCapturedPhoto
 * converts it to JPEG, emits imageCaptured and then asks for dismissal. A failing session becomes
 * a French problem text announced through problemChanged. The view learns of each new session only
 * through cameraChanged, emitted during startSession, so it has to be connected before start is
 * called.
 */
#include "editor/CameraSheetController.h"

#include "platform/Diagnostics.h"

#include <QBuffer>
#include <QImageWriter>

namespace kestrova {

CameraSheetController::CameraSheetController(CameraBackendFactory factory, QObject *parent)
    : QObject(parent)
    , m_factory(std::move(factory))
{
}

CameraSheetController::~CameraSheetController()
{
    // The session's own destructor stops it; stop first anyway so it never outlives the sheet's state.
    if (m_camera) {
        m_camera->disconnect(this);
        m_camera->stop();
    }
}

void CameraSheetController::start()
{
    if (!m_camera)
        startSession();
}

void CameraSheetController::startSession()
{
    // The previous session, kept running during the approval, goes away here and stops.
    std::unique_ptr<CameraBackend> previous = std::exchange(m_camera, m_factory());
    if (previous)
        previous->disconnect(this);
    previous.reset();
    // Clearing first means a new session failing with the same text as the previous one is
    // announced again, since setProblem ignores an unchanged text.
    setProblem(QString());
    if (!m_camera)
        return;
    connect(m_camera.get(), &CameraBackend::photoCaptured, this, &CameraSheetController::takePhoto);
    connect(m_camera.get(), &CameraBackend::failed, this,
            [this](CameraBackend::Failure failure) { setProblem(problemText(failure)); });
    connect(m_camera.get(), &CameraBackend::readyForCaptureChanged, this,
            &CameraSheetController::canCaptureChanged);
    // Emitted before start, so the preview is connected to frameAvailable before the first frame
    // can arrive.
    emit cameraChanged(m_camera.get());
    m_camera->start();
    // Reports the readiness once right away; later changes come through readyForCaptureChanged.
    emit canCaptureChanged(canCapture());
}

QString CameraSheetController::problemText(CameraBackend::Failure failure)
{
    const QString first = failure == CameraBackend::Failure::noDevice
                              ? QString::fromUtf8("Aucune caméra n'est disponible sur cet ordinateur.")
                              : QString::fromUtf8("La caméra n'a pas pu être ouverte.");
    return first + QString::fromUtf8("\nFermez cette fenêtre pour choisir un fichier ou saisir la garantie "
                                     "à la main.");
}

void CameraSheetController::setProblem(const QString &problem)
{
    // Listeners hear only real changes.
    if (problem == m_problem)
        return;
    m_problem = problem;
    emit problemChanged(m_problem);
}

void CameraSheetController::requestCapture()
{
    if (m_camera)
        m_camera->capturePhoto();
}

void CameraSheetController::takePhoto(const QImage &photo)
{
    // Two quick requests give two photos; the last one delivered is the one shown.
    m_capturedImage = photo;
    // showPreview also requires a non-null image, so a null photo never reaches approval.
    m_showPreview = true;
    emit previewChanged();
}

void CameraSheetController::retakePhoto()
{
    m_showPreview = false;
    m_capturedImage = QImage();
    emit previewChanged();
    startSession();
}

void CameraSheetController::useCapturedPhoto()
{
    // Without a photo shown for approval nothing happens: no signal, and the sheet stays open.
    if (!showPreview())
        return;
    const std::optional<QByteArray> jpeg = jpegBytes(m_capturedImage);
    if (!jpeg) {
        // Closing here would look like success while the caller got nothing: stay, and let the user retake.
        diagnostic(QStringLiteral("Could not convert photo to JPEG"));
        retakePhoto();
        return;
    }
    emit imageCaptured(*jpeg);
    // Emitted after imageCaptured, so the receiver has the bytes before the sheet is dismissed and
    // the camera stopped.
    closeCameraSheet();
}

void CameraSheetController::closeCameraSheet()
{
    stopCamera();
    emit dismissRequested();
}

void CameraSheetController::stopCamera()
{
    if (m_camera)
        m_camera->stop();
}

std::optional<QByteArray> CameraSheetController::jpegBytes(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(jpegQuality);
    // An empty result counts as a failure just like a failed write.
    if (!writer.write(image) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace kestrova
