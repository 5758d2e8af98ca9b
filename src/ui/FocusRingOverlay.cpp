/*
 * A transparent child of its target that paints a focus ring only while the keyboard focus is in
 * the target. The constructor covers the target, watches its events to follow resizes and stay
 * above later children, and repaints on every focus change in the application. paintEvent asks
 * targetHasFocus whether to draw.
 */
#include "ui/FocusRingOverlay.h"

#include "ui/Paint.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace kestrova {

FocusRingOverlay::FocusRingOverlay(QWidget &target)
    : QWidget(&target)
    , m_target(target)
{
    // Clicks reach the target underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(target.rect());
    target.installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, qOverload<>(&QWidget::update));
    // Puts the overlay above the children the target already has.
    raise();
}

bool FocusRingOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_target) {
        if (event->type() == QEvent::Resize)
            setGeometry(m_target.rect());
        else if (event->type() == QEvent::ChildAdded)
            // A child added later would be drawn over the ring.
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

bool FocusRingOverlay::targetHasFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    // The window's WA_KeyboardFocusChange attribute keeps the ring off unless the window's focus
    // has been moved by the keyboard.
    return focus && (focus == &m_target || m_target.isAncestorOf(focus)) &&
           m_target.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void FocusRingOverlay::paintEvent(QPaintEvent *)
{
    if (!targetHasFocus())
        return;
    QPainter painter(this);
    Paint::focusRing(painter, QRectF(rect()), 6);
}

} // namespace kestrova
