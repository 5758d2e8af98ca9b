/*
 * Shows the photo waiting for approval whole, fitted to the width and at most 350 pixels tall,
 * centred, its corners clipped at the camera preview's radius. The height follows the width
 * through heightForWidth, so a layout gives the view just the height the photo needs.
 */
#include "editor/CapturedPhotoView.h"

#include "editor/CameraPreviewView.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrova {

CapturedPhotoView::CapturedPhotoView(QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CapturedPhotoView::setImage(const QImage &image)
{
    m_image = image;
    updateGeometry();
    update();
}

int CapturedPhotoView::heightForWidth(int width) const
{
    if (m_image.isNull())
        return 0;
    // A 4000 by 3000 photo at width 400 needs 300; at width 600 it would need 450, so the cap
    // gives about 466 by 350 and the height is 350.
    return m_image.size().scaled(width, maximumPhotoHeight, Qt::KeepAspectRatio).height();
}

QSize CapturedPhotoView::sizeHint() const
{
    // The cap of 350 also serves as the preferred width.
    return {maximumPhotoHeight, heightForWidth(maximumPhotoHeight)};
}

QRect CapturedPhotoView::photoRect() const
{
    if (m_image.isNull())
        return {};
    const QSize fitted =
        m_image.size().scaled(width(), std::min(height(), maximumPhotoHeight), Qt::KeepAspectRatio);
    QRect target(QPoint(), fitted);
    target.moveCenter(rect().center());
    return target;
}

void CapturedPhotoView::paintEvent(QPaintEvent *)
{
    const QRect target = photoRect();
    // A null image gives an empty rectangle and nothing is painted.
    if (target.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath rounded;
    rounded.addRoundedRect(target, CameraPreviewView::cornerRadius, CameraPreviewView::cornerRadius);
    painter.setClipPath(rounded);
    painter.drawImage(target, m_image);
}

} // namespace kestrova
