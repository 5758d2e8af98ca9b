#include "core/NotificationService.h"

#include "core/DayCount.h"
#include "core/ZoneChanges.h"
#include "platform/Diagnostics.h"

#include <QSet>

#include <algorithm>

namespace kestrova {

namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

NotificationCenterProtocol *resolve(NotificationCenterProtocol *center)
{
    return center ? center : NotificationCenterProtocol::current();
}

// Texts joined in one allocation: a reschedule makes thousands of them.
QString joined(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size();
    QString text;
    text.reserve(size);
    for (const QStringView part : parts)
        text += part;
    return text;
}

QString identifierOf(const QString &id)
{
    return joined({u"warranty-expiration-", id});
}

// What follows the product's name, the same for every reminder of one lead time.
QString bodyEnding(int daysBefore)
{
    return joined({u" expire dans ", QString::number(daysBefore), u" jours."});
}

QString bodyOf(const QString &name, const QString &ending)
{
    return joined({u"La garantie de votre ", name, ending});
}

// The minute of a wall-clock reading: reminders come at the minute.
QTime minuteOf(qint64 wallMs)
{
    const QTime time = wallClockTime(wallMs);
    return QTime(time.hour(), time.minute());
}

} // namespace

QString NotificationService::identifier(const Warranty &warranty)
{
    return identifierOf(warranty.idString());
}

QString NotificationService::title()
{
    static const QString text = QString::fromUtf8("⚠️ Garantie expire bientôt");
    return text;
}

QString NotificationService::body(const QString &name, int daysBefore)
{
    return bodyOf(name, bodyEnding(daysBefore));
}

QString NotificationService::lateBody(const QString &name, int daysLeft)
{
    if (daysLeft == 0)
        return bodyOf(name, QStringLiteral(" expire aujourd'hui."));
    if (daysLeft == 1)
        return bodyOf(name, QStringLiteral(" expire demain."));
    return body(name, daysLeft);
}

std::optional<NotificationRequest> NotificationService::asShownAt(const NotificationRequest &request,
                                                                  const QDateTime &shownAt,
                                                                  const QTimeZone &zone)
{
    // Written before reminders knew their end: shown as written.
    if (!request.deadlineDate.isValid())
        return request;
    const qint64 deadlineMs = DayCount::wallClockMs(request.deadlineDate, request.deadlineTime);
    const qint64 shownMs = wallClockMs(shownAt, zone);
    if (deadlineMs <= shownMs)
        return std::nullopt;
    // On its own day it says the lead time it was set for, as a reminder shown at its minute does.
    if (wallClockDate(shownMs) <= request.fireDate)
        return request;
    NotificationRequest late = request;
    // Counted as the warranty's card counts them, so that both say the same.
    late.body = lateBody(request.subject, DayCount::wholeDays(shownMs, deadlineMs));
    return late;
}

void NotificationService::rescheduleAllNotifications(const WarrantyList &warranties, int daysBefore,
                                                     NotificationCenterProtocol *center, const Clock &clock,
                                                     const NotificationCenterProtocol::Completion &completion)
{
    NotificationCenterProtocol *target = resolve(center);
    if (!target)
        return;
    // A reminder already due and not shown yet stays while its warranty is kept.
    QSet<QString> kept;
    kept.reserve(warranties.size());
    for (const WarrantyPtr &warranty : warranties)
        kept.insert(identifier(*warranty));
    target->replacePendingNotificationRequests(
        reminderRequests(warranties, daysBefore, Moment::of(clock)), kept,
        completion ? completion : &NotificationService::addRequestCompletion);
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
    const QString ending = bodyEnding(daysBefore);
    QList<NotificationRequest> requests;
    requests.reserve(running.size());
    for (const WarrantyPtr &warranty : running) {
        if (const auto fire = steadyFireWallMs(*warranty, daysBefore, moment, changes))
            requests.append(
                requestFiringAt(*warranty, ending, *fire, *warranty->expiryWallClockMs(moment.zone)));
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
    const QDateTime expiry = warranty.expirationDate(moment.zone);
    const QDateTime fire = expiry.addDays(-daysBefore);
    if (!fire.isValid() || fire <= moment.now)
        return std::nullopt;
    return requestFiringAt(warranty, bodyEnding(daysBefore), wallClockMs(fire, moment.zone),
                           wallClockMs(expiry, moment.zone));
}

NotificationRequest NotificationService::requestFiringAt(const Warranty &warranty, const QString &ending,
                                                         qint64 fireWallMs, qint64 expiryWallMs)
{
    static const QString idKey = QStringLiteral("warrantyId");
    const QString id = warranty.idString();
    NotificationRequest request;
    request.identifier = identifierOf(id);
    request.title = title();
    request.body = bodyOf(warranty.name(), ending);
    request.userInfo = {{idKey, id}};
    request.fireDate = wallClockDate(fireWallMs);
    // Seconds are dropped: the reminder comes at the minute.
    request.fireTime = minuteOf(fireWallMs);
    request.repeats = false;
    request.subject = warranty.name();
    request.deadlineDate = wallClockDate(expiryWallMs);
    request.deadlineTime = minuteOf(expiryWallMs);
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
