#include "ui/FocusScrollArea.h"

#include "ui/Paint.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace kestrova {

namespace {
constexpr int kRing = 3;
// Room kept around a control scrolled into view, so that its focus ring shows whole.
constexpr int kFocusMargin = 12;
} // namespace

void keepFocusInView(QScrollArea &area)
{
    QObject::connect(qApp, &QApplication::focusChanged, &area, [&area](QWidget *, QWidget *now) {
        if (now && area.widget() && area.widget()->isAncestorOf(now))
            area.ensureWidgetVisible(now, kFocusMargin, kFocusMargin);
    });
}

FocusScrollArea::FocusScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setViewportMargins(kRing, kRing, kRing, kRing);
    keepFocusInView(*this);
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
