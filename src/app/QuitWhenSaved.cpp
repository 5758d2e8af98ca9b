#include "app/QuitWhenSaved.h"

#include "core/WarrantyStore.h"
#include "library/QuitWaitDialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>

namespace kestrova {

QuitWhenSaved::QuitWhenSaved(WarrantyRepository &repository, QMainWindow &window)
    : m_controller(repository, WarrantyStore::kLockWait)
{
    // Owned by the window, and shown and hidden with the quit's state.
    new QuitWaitDialog(m_controller, &window);
    // A quit closes every window first: the main window's close is where it is held.
    window.installEventFilter(this);
    connect(&m_controller, &QuitController::readyToQuit, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

QuitWhenSaved::~QuitWhenSaved() = default;

bool QuitWhenSaved::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && !m_controller.requestQuit()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kestrova
