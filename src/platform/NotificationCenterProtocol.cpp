#include "platform/NotificationCenterProtocol.h"

namespace kestrova {

namespace {
NotificationCenterProtocol *g_current = nullptr;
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
