/*
 * Simulates a camera session, painting frames on a timer while it runs. start() acts only once:
 * without a device it reports noDevice and never runs. capturePhoto() hands the chosen image to
 * deliverPhoto on a later event-loop turn, and stop() halts the timer and counts the stops for
 * tests.
 */
#include "platform/camera/FakeCameraBackend.h"

#include <QLinearGradient>
#include <QPainter>

namespace kestrova {

FakeCameraBackend::FakeCameraBackend(Options options, QObject *parent)
    : CameraBackend(parent)
    , m_options(options)
{
    connect(&m_frameTimer, &QTimer::timeout, this, &FakeCameraBackend::sendFrame);
}

FakeCameraBackend::~FakeCameraBackend()
{
    // Signals are blocked so stop() emits nothing to receivers while the object is being
    // destroyed.
    blockSignals(true);
    stop();
}

void FakeCameraBackend::start()
{
    // m_started stays true after stop(), so a stopped session never starts again.
    if (m_started)
        return;
    m_started = true;
    if (!m_options.hasDevice) {
        reportNoDevice();
        return;
    }
    m_running = true;
    emit readyForCaptureChanged(isReadyForCapture());
    // One frame at once, so a photo can be taken even when frameIntervalMs is 0.
    sendFrame();
    if (m_options.frameIntervalMs > 0)
        m_frameTimer.start(m_options.frameIntervalMs);
}

void FakeCameraBackend::sendFrame()
{
    // A tick or a direct call after stop() paints nothing.
    if (!m_running)
        return;
    m_currentFrame = paintFrame(m_options.frameSize, m_frameIndex++);
    emit frameAvailable(m_currentFrame);
}

void FakeCameraBackend::capturePhoto()
{
    if (!isReadyForCapture())
        return;
    // Counts only requests that were accepted.
    ++m_captureRequests;
    // A null next photo is passed on; deliverPhoto then logs and drops it, as with unreadable
    // photo data.
    const QImage photo = m_nextPhoto.value_or(m_currentFrame);
    m_nextPhoto.reset();
    // A real capture completes later, never inside the request.
    QTimer::singleShot(0, this, [this, photo] { deliverPhoto(photo); });
}

void FakeCameraBackend::stop()
{
    if (!m_running)
        return;
    m_running = false;
    ++m_stopCount;
    m_frameTimer.stop();
    emit readyForCaptureChanged(false);
}

QImage FakeCameraBackend::paintFrame(QSize size, int index)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient desk(0, 0, size.width(), size.height());
    desk.setColorAt(0, QColor(110, 84, 60));
    desk.setColorAt(1, QColor(72, 52, 38));
    painter.fillRect(image.rect(), desk);

    // A receipt that drifts a little from frame to frame, so the picture is visibly live.
    const qreal drift = (index % 40 - 20) * size.width() / 800.0;
    const QRectF paper(size.width() * 0.32 + drift, size.height() * 0.08, size.width() * 0.36,
                       size.height() * 0.84);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRect(paper.translated(size.width() * 0.01, size.height() * 0.012));
    painter.setBrush(QColor(250, 248, 242));
    painter.drawRect(paper);

    painter.setPen(QColor(60, 60, 60));
    QFont font = painter.font();
    // At least 8 px; a 960 px tall frame gives 30 px text and 48 px between lines.
    font.setPixelSize(std::max(8, size.height() / 32));
    font.setFamily(QStringLiteral("Monospace"));
    painter.setFont(font);
    const QStringList lines = {QStringLiteral("DARTY"),
                               QString(),
                               QStringLiteral("12/03/2025"),
                               QString(),
                               QStringLiteral("Aspirateur  199,99"),
                               QStringLiteral("Garantie 2 ans"),
                               QString(),
                               QStringLiteral("TOTAL       199,99")};
    const qreal lineHeight = font.pixelSize() * 1.6;
    QPointF position = paper.topLeft() + QPointF(paper.width() * 0.1, paper.height() * 0.1);
    for (const QString &line : lines) {
        painter.drawText(position, line);
        position.ry() += lineHeight;
    }
    return image;
}

} // namespace kestrova
