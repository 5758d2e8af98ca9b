#include "platform/FreedesktopNotificationCenter.h"

#include <QStandardPaths>
#include <QTextStream>

namespace kestrova {

FreedesktopNotificationCenter::FreedesktopNotificationCenter(QString dataDirectory, QDBusConnection bus,
                                                             QObject *parent)
    : QObject(parent)
    , m_store(std::move(dataDirectory))
    , m_notifier(std::move(bus))
{
    connect(&m_timer, &QTimer::timeout, this, [this] { deliverDueReminders(); });
}

QString FreedesktopNotificationCenter::defaultDataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void FreedesktopNotificationCenter::addNotificationRequest(const NotificationRequest &request, Completion completion)
{
    const auto error = m_store.add(request);
    if (completion)
        completion(error);
}

void FreedesktopNotificationCenter::removeAllPendingNotificationRequests()
{
    if (const auto error = m_store.removeAllNotDue(QDateTime::currentDateTime(), QTimeZone::systemTimeZone()))
        QTextStream(stdout) << "Failed to remove pending reminders: " << *error << Qt::endl;
}

void FreedesktopNotificationCenter::requestAuthorization(AuthorizationReply reply)
{
    m_notifier.checkServer(this, [reply](const std::optional<QString> &error) {
        if (error)
            reply(false, QStringLiteral("no notification server answers on the session bus (%1)").arg(*error));
        else
            reply(true, std::nullopt);
    });
}

int FreedesktopNotificationCenter::deliverDueReminders(const QDateTime &now)
{
    return m_store.deliverDue(now, QTimeZone::systemTimeZone(), [this](const NotificationRequest &request) {
        const auto error = m_notifier.notify(request);
        if (error)
            QTextStream(stdout) << "Failed to show reminder: " << *error << Qt::endl;
        return !error;
    });
}

void FreedesktopNotificationCenter::startDelivering(int intervalMs)
{
    deliverDueReminders();
    m_timer.start(intervalMs);
}

} // namespace kestrova
