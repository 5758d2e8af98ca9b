#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace kestrova::Paint {

// Rounded shapes of the library window; an outline is drawn inside the shape's edge.
void fillRounded(QPainter &painter, const QRectF &rect, qreal radius, const QBrush &brush);
void strokeRounded(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color,
                   qreal width = 1.0);
// Capsule: radius of half the height.
void fillCapsule(QPainter &painter, const QRectF &rect, const QBrush &brush);

// Plain text on one line, cut with an ellipsis when it does not fit; never markup.
void elidedText(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text);

} // namespace kestrova::Paint
