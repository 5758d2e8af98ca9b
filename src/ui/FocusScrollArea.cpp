#include "ui/FocusScrollArea.h"

#include "ui/Paint.h"

#include <QEvent>
#include <QPainter>

namespace kestrova {

namespace {
constexpr int kRing = 3;
} // namespace

FocusScrollArea::FocusScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setViewportMargins(kRing, kRing, kRing, kRing);
}

bool FocusScrollArea::event(QEvent *event)
{
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::Paint && Paint::showsFocus(*this)) {
        QPainter painter(this);
        Paint::focusRing(painter, QRectF(rect()), 6);
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        update();
    }
    return handled;
}

} // namespace kestrova
