/*
 * A widget that paints itself as one antialiased rounded rectangle, in a theme colour looked up at
 * each paint.
 */
#include "ui/RoundedPanel.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrova {

RoundedPanel::RoundedPanel(NamedColor fill, qreal radius, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_radius(radius)
{
    // qOverload picks update() without arguments, which repaints the whole panel when the theme
    // changes.
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void RoundedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(path, Theme::instance()[m_fill]);
}

} // namespace kestrova
