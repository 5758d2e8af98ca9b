#include "app/DesktopIntegration.h"

namespace kestrova {

DesktopIntegration::DesktopIntegration(WarrantyRepository &repository, Preferences &preferences)
    : m_widgets(m_widgetCenter)
    , m_reminders(repository, preferences, m_center, m_widgets)
{
    NotificationCenterProtocol::setCurrent(&m_center);
    m_center.startDelivering();
}

DesktopIntegration::~DesktopIntegration()
{
    NotificationCenterProtocol::setCurrent(nullptr);
}

} // namespace kestrova
