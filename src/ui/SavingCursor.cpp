/*
 * Ties a save's busy state to the window's cursor through a DelayedSign, which decides when the
 * busy cursor shows.
 */
#include "ui/SavingCursor.h"

#include "platform/files/UserFileSaver.h"
#include "ui/DelayedSign.h"

#include <QWidget>

namespace kestrova {

void showSavingCursor(QWidget *window, UserFileSaver &saver)
{
    // Parented to window, so the sign and both connections end with it.
    auto *sign = new DelayedSign(DelayedSign::kDefaultDelay, window);
    QObject::connect(&saver, &UserFileSaver::savingChanged, sign, &DelayedSign::setBusy);
    QObject::connect(sign, &DelayedSign::shownChanged, window, [window](bool shown) {
        if (shown)
            window->setCursor(Qt::BusyCursor);
        else
            window->unsetCursor();
    });
}

} // namespace kestrova
