#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "platform/NotificationCenterProtocol.h"

#include <optional>

namespace kestrova {

class ZoneChanges;

// Builds one expiry reminder per warranty and hands it to a notification centre. Keeps nothing:
// every use replaces the whole set of pending reminders. No centre given means the current one.
class NotificationService {
public:
    NotificationService() = delete;

    // `completion` hears how the centre took the requests; by default addRequestCompletion.
    static void rescheduleAllNotifications(const WarrantyList &warranties, int daysBefore,
                                           NotificationCenterProtocol *center = nullptr,
                                           const Clock &clock = SystemClock::instance(),
                                           const NotificationCenterProtocol::Completion &completion = {});
    static void scheduleNotification(const Warranty &warranty, int daysBefore,
                                     NotificationCenterProtocol *center = nullptr,
                                     const Clock &clock = SystemClock::instance());
    static void addRequestCompletion(const Result<> &added);

    // The reminders of the warranties not expired at `moment`, in list order: what a reschedule
    // hands to the centre. Reads nothing but the given records, so it may run on any thread.
    static QList<NotificationRequest> reminderRequests(const WarrantyList &warranties, int daysBefore,
                                                       const Moment &moment);
    // The reminder of a warranty, or none when its moment is not ahead of `moment`.
    static std::optional<NotificationRequest> reminderRequest(const Warranty &warranty, int daysBefore,
                                                              const Moment &moment);

    static QString identifier(const Warranty &warranty);
    static QString title();
    static QString body(const QString &name, int daysBefore);
    // The body of a reminder shown on a later day than its own: the days then left to the end.
    static QString lateBody(const QString &name, int daysLeft);
    // A due reminder as it is shown at `shownAt`: as written on its own day; on a later day worded
    // for the days then left; none once its warranty's end has passed.
    static std::optional<NotificationRequest> asShownAt(const NotificationRequest &request,
                                                        const QDateTime &shownAt, const QTimeZone &zone);

private:
    // `ending` is the body after the product's name, made once for all reminders of a reschedule;
    // `fireWallMs` and `expiryWallMs` are wall-clock moments.
    static NotificationRequest requestFiringAt(const Warranty &warranty, const QString &ending,
                                               qint64 fireWallMs, qint64 expiryWallMs);
    // The wall-clock moment of the reminder when it lies days ahead and the zone keeps one offset
    // around it and around the expiry; none when only the zone's own arithmetic can tell.
    static std::optional<qint64> steadyFireWallMs(const Warranty &warranty, int daysBefore,
                                                  const Moment &moment, const ZoneChanges &changes);
    static void schedule(const Warranty &warranty, int daysBefore, NotificationCenterProtocol *center,
                         const Moment &moment);
};

} // namespace kestrova
