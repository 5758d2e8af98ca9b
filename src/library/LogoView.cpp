/*
 * Shows the logo SVG at a fixed square size. The same painting code is exposed statically so other
 * painted views can draw the identical rounded logo.
 */
#include "library/LogoView.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace kestrova {

LogoView::LogoView(qreal size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    // Rounded up so a fractional size such as 28.5 gets a 29-pixel widget and the logo is not cut
    // off.
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
}

QSize LogoView::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

void LogoView::paintLogo(QPainter &painter, const QRectF &rect)
{
    // A function-local static: the SVG is loaded once, on the first paint, and shared by every
    // later call.
    static QSvgRenderer renderer(QStringLiteral(":/logo.svg"));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    const qreal radius = cornerRadius(rect.width());
    clip.addRoundedRect(rect, radius, radius);
    painter.setClipPath(clip);
    // Scaled to fill: the shorter side of the image meets the square, the rest is cut.
    QSizeF image = renderer.defaultSize();
    // With no default size, the rect's own size is used so the scaling below has a non-empty
    // source.
    if (image.isEmpty())
        image = rect.size();
    // Example: a 200×100 image into 64×64 becomes 128×64, centred, with 32 cut from each side.
    image.scale(rect.size(), Qt::KeepAspectRatioByExpanding);
    QRectF target(QPointF(), image);
    target.moveCenter(rect.center());
    renderer.render(&painter, target);
    painter.restore();
}

void LogoView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintLogo(painter, QRectF(0, 0, m_size, m_size));
}

} // namespace kestrova
