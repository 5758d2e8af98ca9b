#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QMutex>
#include <QObject>
#include <QSet>

namespace kestrova {

// Hears the notification server say that one of the notifications this process showed was
// clicked or closed. The server numbers notifications for all clients alike, so only the
// numbers handed to `watch` count.
class NotificationClickListener final : public QObject {
    Q_OBJECT

public:
    explicit NotificationClickListener(QDBusConnection bus, QObject *parent = nullptr);

    // Any thread: the one that showed the notification.
    void watch(quint32 notificationId);
    // Some watched notification is still open.
    bool isWatching() const;
    // Turns the event loop while a watched notification is open: until every one is clicked or
    // closed, the server that showed them leaves the bus, or `timeoutMs` passed. Returns the
    // number clicked meanwhile, each also told by `clicked`.
    int waitWhileOpen(int timeoutMs);

signals:
    // Its default action: the user clicked the notification itself.
    void clicked();

private slots:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);
    // A server that leaves or is replaced takes its notifications with it.
    void serverOwnerChanged(const QString &service, const QString &oldOwner, const QString &newOwner);

private:
    // Whether it was one of ours.
    bool forget(uint id);

    mutable QMutex m_mutex;
    QSet<quint32> m_open;
};

} // namespace kestrova
