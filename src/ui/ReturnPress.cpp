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

} // namespace

ReturnPress::ReturnPress(QObject *parent)
    : QObject(parent)
{
}

void ReturnPress::install(QCoreApplication &application)
{
    application.installEventFilter(new ReturnPress(&application));
}

bool ReturnPress::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    QAbstractButton *button = pressableButton(watched);
    if (!button || !isReturn(*key))
        return false;
    // The button takes the key before any shortcut of its window.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Pressed on the key's press and clicked on its release, with Space's own handling: a
    // tool button opens its menu, a held key presses once, a disabled button does nothing.
    QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
    QCoreApplication::sendEvent(button, &space);
    return true;
}

} // namespace kestrova
