/*
 * Paints a clickable tile by hand from a Look whose background brush and foreground colour are
 * functions called on each paint, so the theme's changed signal only needs to trigger update().
 * sizeHint and paintEvent place symbol and caption the same way, side by side or stacked. setBusy
 * swaps the symbol for an arc that a 30 ms timer turns 12 degrees per tick, a full turn every 900
 * ms.
 */
#include "detail/TileButton.h"

#include "ui/IconProvider.h"
#include "ui/Paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimerEvent>

namespace kestrova {

namespace {

constexpr int spacing = 8;
constexpr int columnSpacing = 6;

} // namespace

TileButton::TileButton(const QString &icon, const QString &label, Look look, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_look(std::move(look))
{
    setText(label);
    setFont(Typography::font(m_look.textStyle, m_look.weight));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void TileButton::setIconName(const QString &icon)
{
    m_icon = icon;
    update();
}

void TileButton::setLabel(const QString &label)
{
    setText(label);
    // The size hint depends on the text width, so the layout must ask again; a new icon name keeps
    // the same size and only repaints.
    updateGeometry();
}

void TileButton::setBusy(bool busy)
{
    // Without this guard a second setBusy(true) would overwrite m_busyTimer with a new timer and
    // leave the first one running.
    if (busy == isBusy())
        return;
    if (busy) {
        m_busyTimer = startTimer(30);
    } else {
        killTimer(m_busyTimer);
        m_busyTimer = 0;
    }
    update();
}

void TileButton::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_busyTimer)
        return QAbstractButton::timerEvent(event);
    m_busyAngle = (m_busyAngle + 12) % 360;
    update();
}

QSize TileButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    // Row example with iconSize 16, text 100 wide, font height 20 and paddings 16 and 14: width 16
    // + 8 + 100 + 32 = 156, height max(16, 20) + 28 = 48.
    if (m_look.arrangement == Arrangement::column)
        return {std::max(textWidth, m_look.iconSize) + 2 * m_look.horizontalPadding,
                m_look.iconSize + columnSpacing + metrics.height() + 2 * m_look.verticalPadding};
    return {m_look.iconSize + spacing + textWidth + 2 * m_look.horizontalPadding,
            std::max(m_look.iconSize, metrics.height()) + 2 * m_look.verticalPadding};
}

QSize TileButton::minimumSizeHint() const
{
    // A zero minimum width lets layouts squeeze the tile; in a row, paintEvent then keeps the
    // symbol at the left edge.
    return {0, sizeHint().height()};
}

void TileButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    // Disabled tiles draw at 40 % and pressed ones at 70 %, symbol and caption included, since
    // every later drawing uses this opacity.
    painter.setOpacity(isEnabled() ? (isDown() ? 0.7 : 1.0) : 0.4);
    Paint::fillRounded(painter, area, m_look.radius, m_look.background(area));
    if (Paint::showsFocus(*this))
        Paint::focusRing(painter, area, m_look.radius);
    const QColor color = m_look.foreground();
    painter.setPen(color);
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const double textWidth = metrics.horizontalAdvance(text());
    const double icon = m_look.iconSize;
    if (m_look.arrangement == Arrangement::column) {
        const double top = (area.height() - icon - columnSpacing - metrics.height()) / 2;
        paintSymbol(painter, QRectF((area.width() - icon) / 2, top, icon, icon), color);
        painter.drawText(QRectF(0, top + icon + columnSpacing, area.width(), metrics.height()),
                         Qt::AlignCenter, text());
        return;
    }
    // Centres symbol, gap and caption as one group; a tile narrower than the group clamps the
    // offset to 0 instead of going negative.
    const double left = std::max(0.0, (area.width() - icon - spacing - textWidth) / 2);
    paintSymbol(painter, QRectF(left, (area.height() - icon) / 2, icon, icon), color);
    painter.drawText(QRectF(left + icon + spacing, 0, textWidth + 1, area.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

void TileButton::paintSymbol(QPainter &painter, const QRectF &rect, const QColor &color) const
{
    if (!isBusy()) {
        IconProvider::paint(painter, rect, m_icon, m_look.iconSize, color);
        return;
    }
    painter.save();
    QPen pen(color, 2.0);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Angles are in sixteenths of a degree: a 270-degree arc leaves a quarter gap, and its start
    // turns clockwise as m_busyAngle grows; the 2-unit inset keeps the 2-wide pen inside the box.
    painter.drawArc(rect.adjusted(2, 2, -2, -2), -m_busyAngle * 16, 270 * 16);
    painter.restore();
}

TileButton::Brush TileButton::fill(NamedColor color, double opacity)
{
    // The theme lookup runs each time the brush is made, so a scheme change shows on the next
    // paint; the rectangle is ignored.
    return [color, opacity](const QRectF &) { return QBrush(withAlpha(Theme::instance()[color], opacity)); };
}

TileButton::Brush TileButton::gradient(NamedColor from, NamedColor to, bool diagonal)
{
    return [from, to, diagonal](const QRectF &rect) {
        QLinearGradient gradient(rect.topLeft(), diagonal ? rect.bottomRight() : rect.topRight());
        gradient.setColorAt(0, Theme::instance()[from]);
        gradient.setColorAt(1, Theme::instance()[to]);
        return QBrush(gradient);
    };
}

} // namespace kestrova
