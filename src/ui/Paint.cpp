#include "ui/Paint.h"

#include <QFontMetricsF>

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
    const qreal inset = width / 2;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    painter.restore();
}

void fillCapsule(QPainter &painter, const QRectF &rect, const QBrush &brush)
{
    fillRounded(painter, rect, rect.height() / 2, brush);
}

void elidedText(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text)
{
    const QFontMetricsF metrics(painter.font());
    // Line breaks in record text would otherwise draw a second line over the next element.
    QString line = text;
    line.replace(u'\n', u' ');
    painter.drawText(rect, alignment | Qt::TextSingleLine,
                     metrics.elidedText(line, Qt::ElideRight, rect.width()));
}

} // namespace kestrova::Paint
