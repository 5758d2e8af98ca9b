/*
 * Draws one decoded image on a black widget, fitted whole inside the widget's current size with
 * its proportions kept and centred. imageRect works out where it goes, and paintEvent keeps a
 * pixmap at device resolution that is rebuilt only when that target's pixel size changes.
 */
#include "attachments/FittedImageView.h"

#include <QPainter>

namespace kestrova {

FittedImageView::FittedImageView(QImage image, QWidget *parent)
    : QWidget(parent)
    , m_image(std::move(image))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QRect FittedImageView::imageRect() const
{
    if (m_image.isNull() || rect().isEmpty())
        return {};
    // A 4000×3000 photo in an 800×400 widget is limited by the height and becomes 533×400, leaving
    // black bands of about 133 pixels on each side.
    const QSize size = m_image.size().scaled(this->size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(rect().center());
    return target;
}

void FittedImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRect target = imageRect();
    if (target.isEmpty())
        return;
    // Scaling a large photo on every repaint is slow; redo it only when the size changes.
    const QSize devicePixels = target.size() * devicePixelRatioF();
    if (m_scaled.size() != devicePixels) {
        m_scaled =
            QPixmap::fromImage(m_image.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(devicePixelRatioF());
    }
    painter.drawPixmap(target.topLeft(), m_scaled);
}

} // namespace kestrova
