#include "core/NotificationService.h"

#include "core/ZoneChanges.h"
#include "platform/Diagnostics.h"

#include <algorithm>

namespace kestrova {

namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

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
    return QStringLiteral("La garantie de votre ") + name + QStringLiteral(" expire dans ") +
           QString::number(daysBefore) + QStringLiteral(" jours.");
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
    WarrantyList running;
    running.reserve(warranties.size());
    qint64 latestExpiryMs = moment.nowWallMs;
    for (const WarrantyPtr &warranty : warranties) {
        if (warranty->daysRemaining(moment) < 0)
            continue;
        running.append(warranty);
        latestExpiryMs = std::max(latestExpiryMs, warranty->expiryWallClockMs(moment.zone).value_or(0));
    }
    // The zone's rules are read once for the whole set rather than a few times per reminder.
    const ZoneChanges changes(moment.zone, moment.nowWallMs - kDayMs * (daysBefore + 1), latestExpiryMs);
    QList<NotificationRequest> requests;
    requests.reserve(running.size());
    for (const WarrantyPtr &warranty : running) {
        if (const auto fire = steadyFireWallMs(*warranty, daysBefore, moment, changes))
            requests.append(
                requestFiringAt(*warranty, daysBefore, wallClockDate(*fire), wallClockTime(*fire)));
        else if (auto request = reminderRequest(*warranty, daysBefore, moment))
            requests.append(std::move(*request));
    }
    return requests;
}

void NotificationService::scheduleNotification(const Warranty &warranty, int daysBefore,
                                               NotificationCenterProtocol *center, const Clock &clock)
{
    schedule(warranty, daysBefore, center, Moment::of(clock));
}

std::optional<NotificationRequest> NotificationService::reminderRequest(const Warranty &warranty,
                                                                        int daysBefore, const Moment &moment)
{
    const QDateTime fire = warranty.expirationDate(moment.zone).addDays(-daysBefore);
    if (!fire.isValid() || fire <= moment.now)
        return std::nullopt;
    const QDateTime local = fire.toTimeZone(moment.zone);
    return requestFiringAt(warranty, daysBefore, local.date(), local.time());
}

NotificationRequest NotificationService::requestFiringAt(const Warranty &warranty, int daysBefore,
                                                         const QDate &date, const QTime &time)
{
    NotificationRequest request;
    request.identifier = identifier(warranty);
    request.title = title();
    request.body = body(warranty.name(), daysBefore);
    request.userInfo = {{QStringLiteral("warrantyId"), warranty.idString()}};
    request.fireDate = date;
    // Seconds are dropped: the reminder comes at the minute.
    request.fireTime = QTime(time.hour(), time.minute());
    request.repeats = false;
    return request;
}

std::optional<qint64> NotificationService::steadyFireWallMs(const Warranty &warranty, int daysBefore,
                                                            const Moment &moment, const ZoneChanges &changes)
{
    // Only where the zone's offset is the same on both days, and days away from now, does the
    // wall clock decide alone what the zone's date arithmetic would.
    const auto expiry = warranty.expiryWallClockMs(moment.zone);
    if (!expiry)
        return std::nullopt;
    const qint64 fire = *expiry - daysBefore * kDayMs;
    if (fire - moment.nowWallMs < 2 * kDayMs || !changes.steadyAround(*expiry) || !changes.steadyAround(fire))
        return std::nullopt;
    return fire;
}

void NotificationService::schedule(const Warranty &warranty, int daysBefore,
                                   NotificationCenterProtocol *center, const Moment &moment)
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
