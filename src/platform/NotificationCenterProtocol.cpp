/*
 * Keeps the process-wide current centre in a file-local pointer, and builds a default replace from
 * remove and add.
 */
#include "platform/NotificationCenterProtocol.h"

namespace kestrova {

namespace {
NotificationCenterProtocol *g_current = nullptr;
}

void NotificationCenterProtocol::replacePendingNotificationRequests(
    const QList<NotificationRequest> &requests, const QSet<QString> &keptIfDue, const Completion &completion)
{
    Q_UNUSED(keptIfDue);
    // Keeps none of keptIfDue: all pending requests go, then each new one is added.
    removeAllPendingNotificationRequests();
    for (const NotificationRequest &request : requests)
        addNotificationRequest(request, completion);
}

NotificationCenterProtocol *NotificationCenterProtocol::current()
{
    return g_current;
}

void NotificationCenterProtocol::setCurrent(NotificationCenterProtocol *center)
{
    g_current = center;
}

} // namespace kestrova
