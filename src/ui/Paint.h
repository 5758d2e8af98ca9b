#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

class QWidget;

namespace kestrova::Paint {

// Rounded shapes of the library window; an outline is drawn inside the shape's edge.
void fillRounded(QPainter &painter, const QRectF &rect, qreal radius, const QBrush &brush);
void strokeRounded(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color,
                   qreal width = 1.0);
// Capsule: radius of half the height.
void fillCapsule(QPainter &painter, const QRectF &rect, const QBrush &brush);

// Whether `widget` draws its focus: it has it, and the keyboard moved it there at least once in
// its window (a click alone shows no ring, as in the platform's style).
bool showsFocus(const QWidget &widget);
// The keyboard focus: a 2-point ring in the focus colour inside `rect`, following its corners,
// lined with the window's colour so that it shows on any fill.
void focusRing(QPainter &painter, const QRectF &rect, qreal radius);

// Plain text on one line, cut with an ellipsis when it does not fit; never markup.
void elidedText(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text);

} // namespace kestrova::Paint
