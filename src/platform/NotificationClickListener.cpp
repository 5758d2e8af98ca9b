/*
 * Tracks the notification numbers this process showed and listens for the server's ActionInvoked
 * and NotificationClosed signals. Each signal removes its number from the mutex-guarded set, and
 * only a default action on a number still in the set emits clicked. waitWhileOpen turns a local
 * event loop until the set empties or the timeout passes.
 */
#include "platform/NotificationClickListener.h"

#include "platform/FreedesktopNotifier.h"

#include <QEventLoop>
#include <QTimer>

namespace kestrova {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

NotificationClickListener::NotificationClickListener(QDBusConnection bus, QObject *parent)
    : QObject(parent)
{
    // Without a bus nothing is heard, so watched numbers stay and waitWhileOpen runs to its
    // timeout.
    if (!bus.isConnected())
        return;
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(notificationClosed(uint, uint)));
    auto *server = new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(server, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &NotificationClickListener::serverOwnerChanged);
}

void NotificationClickListener::watch(quint32 notificationId)
{
    const QMutexLocker locker(&m_mutex);
    m_open.insert(notificationId);
}

bool NotificationClickListener::isWatching() const
{
    const QMutexLocker locker(&m_mutex);
    return !m_open.isEmpty();
}

bool NotificationClickListener::forget(uint id)
{
    const QMutexLocker locker(&m_mutex);
    return m_open.remove(id);
}

void NotificationClickListener::actionInvoked(uint id, const QString &action)
{
    // forget removes the number, so a repeated action emits once and other clients' numbers are
    // ignored.
    if (action == FreedesktopNotifier::defaultAction && forget(id))
        emit clicked();
}

void NotificationClickListener::notificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    forget(id);
}

void NotificationClickListener::serverOwnerChanged(const QString &service, const QString &oldOwner,
                                                   const QString &newOwner)
{
    Q_UNUSED(service);
    Q_UNUSED(newOwner);
    // An empty old owner means a server just appeared; it held none of ours.
    if (oldOwner.isEmpty())
        return;
    const QMutexLocker locker(&m_mutex);
    m_open.clear();
}

int NotificationClickListener::waitWhileOpen(int timeoutMs)
{
    if (!isWatching())
        return 0;
    QEventLoop loop;
    int clicks = 0;
    // Counted through a connection tied to the loop, which ends when the loop is destroyed.
    connect(this, &NotificationClickListener::clicked, &loop, [&clicks] { ++clicks; });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // The server tells of a click or a close, not of the last one open.
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!isWatching())
            loop.quit();
    });
    poll.start(200);
    loop.exec();
    return clicks;
}

} // namespace kestrova
