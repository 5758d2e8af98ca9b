/*
 * Adds a window-wide shortcut for Escape and each of the platform's Close bindings, each closing
 * the window; the shortcuts are the window's children.
 */
#include "ui/CloseShortcuts.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace kestrova {

void installCloseShortcuts(QWidget &window)
{
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape)};
    keys.append(QKeySequence::keyBindings(QKeySequence::Close));
    for (const QKeySequence &key : keys) {
        auto *shortcut = new QShortcut(key, &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, &QWidget::close);
    }
}

} // namespace kestrova
