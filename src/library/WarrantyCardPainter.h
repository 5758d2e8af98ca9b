#pragma once

#include "library/CardContent.h"

#include <QRectF>

class QPainter;
class QWidget;

namespace kestrova {

// Draws one warranty card; the grid paints only the cards in view with it.
namespace WarrantyCardPainter {

// Loads the fonts the cards are drawn with on `surface`, so that the first cards drawn cost what
// later ones do.
void prepare(const QWidget &surface);
// Every card has the same height, so the grid lays out thousands of cards by arithmetic.
int cardHeight();
// The delete button's hit area inside the card (top trailing corner).
QRectF deleteButtonRect(const QRectF &card);
// How the grid wants one card drawn besides its content.
struct CardState {
    bool withDeleteButton = true;
    // The keyboard's current card: ringed in the focus colour.
    bool focused = false;
};
void paint(QPainter &painter, const QRectF &card, const CardContent &content, CardState state);

} // namespace WarrantyCardPainter

} // namespace kestrova
