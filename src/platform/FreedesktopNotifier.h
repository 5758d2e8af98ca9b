#pragma once

#include "platform/NotificationRequest.h"
#include "platform/Result.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QMutex>
#include <QObject>

#include <functional>
#include <optional>

namespace kestrova {

// Shows notifications now through org.freedesktop.Notifications on a D-Bus connection. `notify`
// waits for the server's answer (bounded, or until abandon()): call it off the interface thread.
class FreedesktopNotifier {
public:
    explicit FreedesktopNotifier(QDBusConnection bus);

    // Shows the request at once with a default action: the server's number for it, or why no
    // server took it.
    Result<quint32> notify(const NotificationRequest &request) const;
    // Any thread: the answer waited for now, and any asked for later, are given up at once.
    void abandon();
    // Calls `reply` later with success when a notification server answers on the bus.
    void checkServer(QObject *context, std::function<void(const Result<> &answered)> reply) const;

    // Text as a server that reads markup must receive it: a product name may hold < & >.
    static QString escapeMarkup(const QString &text);

    static const QString serviceName;
    // The action a server invokes when the notification itself is clicked.
    static const QString defaultAction;

private:
    bool serverReadsMarkup() const;
    // The server's answer, or an error once the call timed out or was abandoned.
    QDBusMessage callAndWait(const QDBusMessage &message) const;

    QDBusConnection m_bus;
    mutable QMutex m_waitMutex;
    mutable QEventLoop *m_waiting = nullptr;
    bool m_abandoned = false;
};

} // namespace kestrova
