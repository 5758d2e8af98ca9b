#include "core/NotificationService.h"

#include "platform/Diagnostics.h"

namespace kestrova {

namespace {

NotificationCenterProtocol *resolve(NotificationCenterProtocol *center)
{
    return center ? center : NotificationCenterProtocol::current();
}

} // namespace

QString NotificationService::identifier(const Warranty &warranty)
{
    return QStringLiteral("warranty-expiration-") + warranty.idString();
}

QString NotificationService::title()
{
    return QString::fromUtf8("⚠️ Garantie expire bientôt");
}

QString NotificationService::body(const QString &name, int daysBefore)
{
    return QStringLiteral("La garantie de votre ") + name + QStringLiteral(" expire dans ")
        + QString::number(daysBefore) + QStringLiteral(" jours.");
}

void NotificationService::rescheduleAllNotifications(const WarrantyList &warranties, int daysBefore,
                                                     NotificationCenterProtocol *center, const Clock &clock)
{
    NotificationCenterProtocol *target = resolve(center);
    if (!target)
        return;
    target->replacePendingNotificationRequests(reminderRequests(warranties, daysBefore, Moment::of(clock)),
                                               &NotificationService::addRequestCompletion);
}

QList<NotificationRequest> NotificationService::reminderRequests(const WarrantyList &warranties,
                                                                 int daysBefore, const Moment &moment)
{
    QList<NotificationRequest> requests;
    requests.reserve(warranties.size());
    for (const WarrantyPtr &warranty : warranties) {
        if (warranty->daysRemaining(moment) < 0)
            continue;
        if (auto request = reminderRequest(*warranty, daysBefore, moment))
            requests.append(std::move(*request));
    }
    return requests;
}

void NotificationService::scheduleNotification(const Warranty &warranty, int daysBefore,
                                               NotificationCenterProtocol *center, const Clock &clock)
{
    schedule(warranty, daysBefore, center, Moment::of(clock));
}

std::optional<NotificationRequest> NotificationService::reminderRequest(const Warranty &warranty, int daysBefore,
                                                                        const Moment &moment)
{
    const QDateTime fire = warranty.expirationDate(moment.zone).addDays(-daysBefore);
    if (!fire.isValid() || fire <= moment.now)
        return std::nullopt;
    const QDateTime local = fire.toTimeZone(moment.zone);
    NotificationRequest request;
    request.identifier = identifier(warranty);
    request.title = title();
    request.body = body(warranty.name(), daysBefore);
    request.userInfo = {{QStringLiteral("warrantyId"), warranty.idString()}};
    request.fireDate = local.date();
    // Seconds are dropped: the reminder comes at the minute.
    request.fireTime = QTime(local.time().hour(), local.time().minute());
    request.repeats = false;
    return request;
}

void NotificationService::schedule(const Warranty &warranty, int daysBefore, NotificationCenterProtocol *center,
                                   const Moment &moment)
{
    const auto request = reminderRequest(warranty, daysBefore, moment);
    NotificationCenterProtocol *target = resolve(center);
    if (request && target)
        target->addNotificationRequest(*request, &NotificationService::addRequestCompletion);
}

void NotificationService::addRequestCompletion(const Result<> &added)
{
    if (!added)
        diagnostic(QStringLiteral("Failed to schedule notification: ") + added.error().description);
}

} // namespace kestrova
