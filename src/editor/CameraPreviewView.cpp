/*
 * Shows the newest frame of the camera given to setCamera, scaled to cover the widget and clipped
 * to a rounded area, or, while no frame exists, a centred word-wrapped message; the grey outline
 * is drawn in every case. Each frameAvailable replaces the stored frame and schedules a repaint.
 */
#include "editor/CameraPreviewView.h"

#include "platform/camera/CameraBackend.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrova {

CameraPreviewView::CameraPreviewView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CameraPreviewView::setCamera(CameraBackend *camera)
{
    // Disconnecting the previous session keeps its late frames from landing here after a switch;
    // its last frame is dropped as well, so the new session starts from an empty area.
    if (m_camera)
        m_camera->disconnect(this);
    m_camera = camera;
    m_frame = QImage();
    if (camera)
        connect(camera, &CameraBackend::frameAvailable, this, &CameraPreviewView::showFrame);
    update();
}

void CameraPreviewView::showFrame(const QImage &frame)
{
    m_frame = frame;
    update();
}

void CameraPreviewView::setMessage(const QString &message)
{
    m_message = message;
    update();
}

void CameraPreviewView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel outline on whole pixels inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath rounded;
    rounded.addRoundedRect(area, cornerRadius, cornerRadius);
    if (!m_frame.isNull()) {
        painter.save();
        painter.setClipPath(rounded);
        // Fill the area and crop the overflow, keeping the picture's proportions.
        QRect target(QPoint(), m_frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding));
        target.moveCenter(rect().center());
        painter.drawImage(target, m_frame);
        painter.restore();
    } else if (!m_message.isEmpty()) {
        painter.setFont(Typography::font(TextStyle::Body));
        painter.setPen(Theme::instance()[NamedColor::TextSecondary]);
        painter.drawText(rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, m_message);
    }
    QColor outline(Qt::gray);
    outline.setAlphaF(0.3);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rounded);
}

} // namespace kestrova
