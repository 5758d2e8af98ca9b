#include "ui/ReturnPress.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace kestrova {

namespace {

class ReturnPressFilter : public QObject {
public:
    explicit ReturnPressFilter(QAbstractButton &button)
        : QObject(&button)
        , m_button(button)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_button || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || modifiers != Qt::NoModifier)
            return false;
        // A held key presses once, as Space does.
        if (!key->isAutoRepeat() && m_button.isEnabled())
            m_button.click();
        return true;
    }

private:
    QAbstractButton &m_button;
};

} // namespace

void pressOnReturn(QAbstractButton &button)
{
    button.installEventFilter(new ReturnPressFilter(button));
}

} // namespace kestrova
