/*
 * Draws twelve spokes round the widget's centre, with one leading spoke darkest, and moves the
 * lead one place every 80 ms while the widget is shown. showEvent starts the timer and hideEvent
 * kills it, so a hidden indicator takes no ticks. The spokes take the set scheme's colour when one
 * was given, else the current theme's.
 */
#include "ui/ActivityIndicator.h"

#include "ui/Theme.h"

#include <QPainter>
#include <QTimerEvent>

namespace kestrova {

namespace {

constexpr int spokes = 12;
constexpr int frameMilliseconds = 80;

} // namespace

ActivityIndicator::ActivityIndicator(int diameter, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(diameter, diameter);
}

void ActivityIndicator::setScheme(ColorScheme scheme)
{
    m_scheme = scheme;
    update();
}

void ActivityIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal radius = width() / 2.0;
    QColor color = m_scheme ? Theme::color(NamedColor::TextSecondary, *m_scheme)
                            : Theme::instance()[NamedColor::TextSecondary];
    for (int i = 0; i < spokes; ++i) {
        // The leading spoke is darkest; the ones behind it fade out.
        const int age = (m_step - i + spokes) % spokes;
        color.setAlphaF(1.0 - 0.75 * age / spokes);
        QPen pen(color, radius * 0.16, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.save();
        painter.rotate(i * 360.0 / spokes);
        // Each spoke runs from 45% to 85% of the radius, rotated about the centre.
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
        painter.restore();
    }
}

void ActivityIndicator::timerEvent(QTimerEvent *event)
{
    // Timers other than the indicator's own go to QWidget.
    if (event->timerId() != m_timer)
        return QWidget::timerEvent(event);
    m_step = (m_step + 1) % spokes;
    update();
}

void ActivityIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The guard keeps a repeated show from starting a second timer, as hideEvent alone resets
    // m_timer.
    if (!m_timer)
        m_timer = startTimer(frameMilliseconds);
}

void ActivityIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_timer)
        killTimer(m_timer);
    m_timer = 0;
}

} // namespace kestrova
