#include "ui/ReturnPress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace kestrova {

namespace {

bool isReturn(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// Key events reach the focused widget first; a button never holds a focused child.
QAbstractButton *pressableButton(QObject *watched)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
        return nullptr;
    return button;
}

constexpr char kPressedByReturn[] = "kestrovaPressedByReturn";

// A self-drawn control marked as answering Space in its own key handler; Return is passed on
// when that handler leaves Space alone.
QWidget *markedControl(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && widget->hasFocus() && widget->property(kPressedByReturn).toBool() ? widget : nullptr;
}

QKeyEvent spaceFor(const QKeyEvent &key)
{
    return {key.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key.isAutoRepeat()};
}

} // namespace

ReturnPress::ReturnPress(QObject *parent)
    : QObject(parent)
{
}

void ReturnPress::install(QCoreApplication &application)
{
    application.installEventFilter(new ReturnPress(&application));
}

void ReturnPress::pressedByReturn(QWidget &control)
{
    control.setProperty(kPressedByReturn, true);
}

bool ReturnPress::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isReturn(*key))
        return false;
    QAbstractButton *button = pressableButton(watched);
    if (!button) {
        QWidget *control = type == QEvent::ShortcutOverride ? nullptr : markedControl(watched);
        if (!control)
            return false;
        QKeyEvent space = spaceFor(*key);
        QCoreApplication::sendEvent(control, &space);
        return space.isAccepted();
    }
    // The button takes the key before any shortcut of its window.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Pressed on the key's press and clicked on its release, with Space's own handling: a
    // tool button opens its menu, a held key presses once, a disabled button does nothing.
    QKeyEvent space = spaceFor(*key);
    QCoreApplication::sendEvent(button, &space);
    return true;
}

} // namespace kestrova
