/*
 * Talks to the desktop notification service over D-Bus. notify first asks GetCapabilities whether
 * the body is read as markup and escapes it if so, then sends Notify. Both calls go through
 * callAndWait, which waits in a local event loop; abandon(), called from another thread, can end
 * that wait through the mutex-guarded m_waiting and m_abandoned. checkServer alone answers through
 * a callback.
 */
#include "platform/FreedesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>

namespace kestrova {

const QString FreedesktopNotifier::serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString FreedesktopNotifier::defaultAction = QStringLiteral("default");

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// Calls are made off the interface thread; a server that never answers costs a delivery run this
// long per call, not the window.
constexpr int kCallTimeoutMs = 5000;

// Every call goes to the same service, object path and interface; only the method name differs.
QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(FreedesktopNotifier::serviceName, kPath, kInterface, method);
}

Failure describe(const QDBusMessage &reply)
{
    return Failure{reply.errorName() + QStringLiteral(": ") + reply.errorMessage()};
}

Failure noBus()
{
    return Failure{QStringLiteral("no D-Bus session bus")};
}

} // namespace

FreedesktopNotifier::FreedesktopNotifier(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

QString FreedesktopNotifier::escapeMarkup(const QString &text)
{
    return text.toHtmlEscaped();
}

bool FreedesktopNotifier::serverReadsMarkup() const
{
    const QDBusMessage reply = callAndWait(call(QStringLiteral("GetCapabilities")));
    // An error reply, including the timeout or abandoned error from callAndWait, or an empty
    // answer ends up here.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return true; // escaping is the safe side when the server does not say
    return reply.arguments().constFirst().toStringList().contains(QStringLiteral("body-markup"));
}

Result<quint32> FreedesktopNotifier::notify(const NotificationRequest &request) const
{
    if (!m_bus.isConnected())
        return noBus();
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("kestrova"));
    hints.insert(QStringLiteral("category"), QStringLiteral("x-kestrova.reminder"));
    hints.insert(QStringLiteral("x-kestrova-identifier"), request.identifier);
    // Each userInfo entry becomes a text hint under a prefixed key, so a key "id" is sent as
    // "x-kestrova-id".
    for (auto it = request.userInfo.cbegin(); it != request.userInfo.cend(); ++it)
        hints.insert(QStringLiteral("x-kestrova-") + it.key(), it.value().toString());
    const QString body = serverReadsMarkup() ? escapeMarkup(request.body) : request.body;
    // Clicking the notification itself brings the window forward.
    const QStringList actions{defaultAction, QStringLiteral("Ouvrir")};

    QDBusMessage message = call(QStringLiteral("Notify"));
    // Notify's arguments in order: application name, 0 so nothing earlier is replaced, icon,
    // summary, body, action key/label pairs, hints, and -1 so the server picks the display time.
    message << QStringLiteral("Kestrova") << 0u << QStringLiteral("kestrova") << request.title << body
            << actions << hints << -1;
    const QDBusMessage reply = callAndWait(message);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return describe(reply);
    // The server's number is the reply's first argument; a reply without one gives 0.
    return reply.arguments().value(0).toUInt();
}

QDBusMessage FreedesktopNotifier::callAndWait(const QDBusMessage &message) const
{
    const QDBusMessage gaveUp = message.createErrorReply(QDBusError::Failed, QStringLiteral("abandoned"));
    // Waited for in an event loop of this thread, not in a blocking call, so that abandon() can end it.
    QEventLoop loop;
    // The timeout makes D-Bus deliver an error reply, so finished fires even when the server stays
    // silent.
    QDBusPendingCallWatcher watcher(m_bus.asyncCall(message, kCallTimeoutMs));
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    {
        const QMutexLocker locker(&m_waitMutex);
        // Checked after sending but before waiting, so an earlier abandon() returns at once
        // instead of waiting out the timeout.
        if (m_abandoned)
            return gaveUp;
        m_waiting = &loop;
    }
    if (!watcher.isFinished())
        loop.exec();
    {
        const QMutexLocker locker(&m_waitMutex);
        m_waiting = nullptr;
    }
    // An unfinished watcher here means abandon() quit the loop.
    return watcher.isFinished() ? watcher.reply() : gaveUp;
}

void FreedesktopNotifier::abandon()
{
    const QMutexLocker locker(&m_waitMutex);
    // Stays set, so every later callAndWait on this notifier returns the abandoned error at once.
    m_abandoned = true;
    // Queued: the loop belongs to the waiting thread, and may not have started yet.
    if (m_waiting)
        QMetaObject::invokeMethod(m_waiting, &QEventLoop::quit, Qt::QueuedConnection);
}

void FreedesktopNotifier::checkServer(QObject *context,
                                      std::function<void(const Result<> &answered)> reply) const
{
    if (!m_bus.isConnected()) {
        // Posted to the event loop so reply runs later, never inside this call.
        QTimer::singleShot(0, context, [reply] { reply(Result<>(noBus())); });
        return;
    }
    const QDBusPendingCall pending =
        m_bus.asyncCall(call(QStringLiteral("GetServerInformation")), kCallTimeoutMs);
    // Both the watcher and the connection go with context, so a destroyed context gets no reply.
    auto *watcher = new QDBusPendingCallWatcher(pending, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, reply] {
        watcher->deleteLater();
        if (watcher->isError())
            reply(Result<>(
                Failure{watcher->error().name() + QStringLiteral(": ") + watcher->error().message()}));
        else
            reply(Result<>());
    });
}

} // namespace kestrova
