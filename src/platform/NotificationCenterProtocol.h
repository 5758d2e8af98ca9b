#pragma once

#include "platform/NotificationRequest.h"
#include "platform/Result.h"

#include <QList>
#include <QSet>

#include <functional>

namespace kestrova {

// The notification centre as the reminder service and its callers see it.
class NotificationCenterProtocol {
public:
    // Whether the centre took the request.
    using Completion = std::function<void(const Result<> &added)>;
    // Whether reminders may be shown, or why the centre could not say.
    using AuthorizationReply = std::function<void(const Result<bool> &granted)>;

    virtual ~NotificationCenterProtocol() = default;

    // Hands over one request; a request with the identifier of a pending one replaces it.
    virtual void addNotificationRequest(const NotificationRequest &request, Completion completion = {}) = 0;
    // Removes every request of this application not shown yet.
    virtual void removeAllPendingNotificationRequests() = 0;
    // Removes every request not shown yet, except those come due and named in `keptIfDue` (the
    // reminders of warranties still kept), then adds each of `requests` with `completion`. A
    // centre that keeps its requests in a file does it in one write instead of one per request,
    // and answers `completion` once for them all; one that shows each request at its moment has
    // none due and waiting.
    virtual void replacePendingNotificationRequests(const QList<NotificationRequest> &requests,
                                                    const QSet<QString> &keptIfDue,
                                                    const Completion &completion = {});
    // Answers later, on the thread of the caller's event loop, never from inside the call.
    virtual void requestAuthorization(AuthorizationReply reply) = 0;

    // The centre used when a caller passes none; the application sets it at start-up.
    static NotificationCenterProtocol *current();
    static void setCurrent(NotificationCenterProtocol *center);
};

} // namespace kestrova
