/*
 * Connects the desktop notification center, the widget publisher and the reminder coordinator, and
 * makes the center the process's current one for this object's lifetime. The delivery check reads
 * the preference from disk on each reminder.
 */
#include "app/DesktopIntegration.h"

#include "core/NotificationService.h"
#include "platform/Preferences.h"

namespace kestrova {

DesktopIntegration::DesktopIntegration(WarrantyRepository &repository, Preferences &preferences,
                                       std::function<void()> bringForward)
    : m_widgets(m_widgetCenter)
    , m_reminders(repository, preferences, m_center, m_widgets)
{
    // The center is the connection's context, so clicks stop reaching bringForward once it is
    // destroyed.
    QObject::connect(&m_center, &FreedesktopNotificationCenter::reminderClicked, &m_center,
                     std::move(bringForward));
    m_center.setRewording(&NotificationService::asShownAt);
    // Asked on the delivering thread, which must not touch the window's own settings object.
    m_center.setDeliveryAllowed([&preferences] { return preferences.notificationsEnabledOnDisk(); });
    // Registered before delivery starts, so anything delivered can already find the current
    // center.
    NotificationCenterProtocol::setCurrent(&m_center);
    m_center.startDelivering();
}

DesktopIntegration::~DesktopIntegration()
{
    // Cleared before the members are destroyed, so the current pointer never names a destroyed
    // center.
    NotificationCenterProtocol::setCurrent(nullptr);
}

} // namespace kestrova
