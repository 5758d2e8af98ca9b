/*
 * Builds one Tab order across the given widgets. stops expands each widget into itself, or else
 * into its focusable descendants in their current chain order. The flattened list is then linked
 * pair by pair with setTabOrder.
 */
#include "ui/FocusChain.h"

#include <QWidget>

namespace kestrova {

namespace {

bool takesTab(const QWidget &widget)
{
    // TabFocus is a bit of the policy, so StrongFocus and WheelFocus count as well.
    return widget.focusPolicy() & Qt::TabFocus;
}

// `widget` itself, or the controls inside it in their own Tab order.
QList<QWidget *> stops(QWidget *widget)
{
    if (takesTab(*widget))
        return {widget};
    QList<QWidget *> inside;
    // Follows the existing focus chain until it leaves widget's subtree or wraps back to widget.
    for (QWidget *next = widget->nextInFocusChain(); next != widget && widget->isAncestorOf(next);
         next = next->nextInFocusChain()) {
        if (takesTab(*next))
            inside.append(next);
    }
    return inside;
}

} // namespace

void chainFocus(const QList<QWidget *> &widgets)
{
    QList<QWidget *> chain;
    for (QWidget *widget : widgets)
        chain.append(stops(widget));
    // Starting at 1 links each stop after the one before it; fewer than two stops set nothing.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace kestrova
