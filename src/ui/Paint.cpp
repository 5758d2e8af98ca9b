/*
 * Small painting helpers: rounded fills and outlines, a capsule, a keyboard focus ring made of two
 * strokes, and single-line elided text. The shape calls save and restore the painter, so the
 * caller's pen, brush and render hints are left as they were.
 */
#include "ui/Paint.h"

#include "ui/Theme.h"

#include <QFontMetricsF>

#include <QWidget>
#include <algorithm>

namespace kestrova::Paint {

void fillRounded(QPainter &painter, const QRectF &rect, qreal radius, const QBrush &brush)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

void strokeRounded(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, qreal width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so an inset of half the width keeps the whole stroke inside
    // rect. A 2-point pen moves in 1, and the radius shrinks by the same amount so the curve stays
    // parallel to the outer edge.
    const qreal inset = width / 2;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    painter.restore();
}

void fillCapsule(QPainter &painter, const QRectF &rect, const QBrush &brush)
{
    fillRounded(painter, rect, rect.height() / 2, brush);
}

bool showsFocus(const QWidget &widget)
{
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void focusRing(QPainter &painter, const QRectF &rect, qreal radius)
{
    const Theme &theme = Theme::instance();
    strokeRounded(painter, rect, radius, theme.focus(), 2.0);
    // A thin line of the window's colour inside keeps the ring apart from a fill of the accent.
    constexpr qreal ring = 2.0;
    // The inner line starts where the 2-point ring ends. A radius under 2 is clamped to 0, which
    // gives square inner corners.
    strokeRounded(painter, rect.adjusted(ring, ring, -ring, -ring), std::max<qreal>(0, radius - ring),
                  theme[NamedColor::Background], 1.0);
}

void elidedText(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text)
{
    // Measured with the painter's current font, so the font must be set before the call.
    const QFontMetricsF metrics(painter.font());
    // Line breaks in record text would otherwise draw a second line over the next element.
    QString line = text;
    line.replace(u'\n', u' ');
    painter.drawText(rect, alignment | Qt::TextSingleLine,
                     metrics.elidedText(line, Qt::ElideRight, rect.width()));
}

} // namespace kestrova::Paint
