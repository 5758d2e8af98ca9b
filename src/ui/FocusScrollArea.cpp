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
    if (event->type() == QEvent::Paint) {
        m_ringDrawn = Paint::showsFocus(*this);
        if (m_ringDrawn) {
            QPainter painter(this);
            Paint::focusRing(painter, QRectF(rect()), 6);
        }
    }
    return handled;
}

// Unlike a plain widget's, a focus change draws only the ring's margin, and only when the ring
// comes or goes: the focus a window hands it when activated shows none and leaves the page inside
// as drawn.
void FocusScrollArea::focusInEvent(QFocusEvent *)
{
    updateRing();
}

void FocusScrollArea::focusOutEvent(QFocusEvent *)
{
    updateRing();
}

void FocusScrollArea::updateRing()
{
    if (Paint::showsFocus(*this) != m_ringDrawn)
        update(QRegion(rect()) - viewport()->geometry().adjusted(kRing, kRing, -kRing, -kRing));
}

} // namespace kestrova
