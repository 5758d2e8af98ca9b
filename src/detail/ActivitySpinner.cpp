/*
 * Draws a faint full ring with a 100-degree arc over it, and turns the arc 10 degrees every 30 ms
 * while the widget is shown. Showing starts the timer and hiding stops it, so a hidden spinner
 * does no work.
 */
#include "detail/ActivitySpinner.h"

#include <QPainter>
#include <QTimerEvent>

namespace kestrova {

ActivitySpinner::ActivitySpinner(int diameter, NamedColor color, QWidget *parent)
    : QWidget(parent)
    , m_color(color) {
    setFixedSize(diameter, diameter);
    setAccessibleName(QStringLiteral("Chargement"));
}

void ActivitySpinner::setAngle(int degrees) {
    m_angle = degrees % 360;
    update();
}

void ActivitySpinner::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is a tenth of the diameter, at least 2; the circle is inset by that much so the
    // pen stays inside the widget.
    const qreal width = std::max(2.0, this->width() / 10.0);
    const QRectF circle = QRectF(rect()).adjusted(width, width, -width, -width);
    QColor track = Theme::instance()[m_color];
    track.setAlphaF(0.2);
    painter.setPen(QPen(track, width));
    painter.drawEllipse(circle);
    QPen arc(Theme::instance()[m_color], width);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Qt counts angles in sixteenths of a degree, counter-clockwise, so negating the angle makes
    // rising values turn the arc clockwise.
    painter.drawArc(circle, -m_angle * 16, 100 * 16);
}

void ActivitySpinner::timerEvent(QTimerEvent *event) {
    if (event->timerId() != m_timer)
        return QWidget::timerEvent(event);
    setAngle(m_angle + 10);
}

void ActivitySpinner::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Guarded so a repeated show event does not start a second timer.
    if (!m_timer)
        m_timer = startTimer(30);
}

void ActivitySpinner::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    if (m_timer)
        killTimer(m_timer);
    m_timer = 0;
}

} // namespace kestrova
