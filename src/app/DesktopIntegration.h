#pragma once

#include "core/ReminderCoordinator.h"
#include "core/WidgetPublisher.h"
#include "platform/DBusWidgetCenter.h"
#include "platform/FreedesktopNotificationCenter.h"

#include <functional>

namespace kestrova {

class Preferences;
class WarrantyRepository;

// The desktop side of the store: reminders shown through the session's notification server
// and the warranty summary for readers outside the application.
class DesktopIntegration {
public:
    // `bringForward` shows the main window when a reminder is clicked.
    DesktopIntegration(WarrantyRepository &repository, Preferences &preferences,
                       std::function<void()> bringForward);
    ~DesktopIntegration();

    // What the main window's appear sequence calls to rewrite the summary.
    void publishSummary() { m_reminders.publishSummary(); }
    const ReminderCoordinator &reminders() const { return m_reminders; }

private:
    FreedesktopNotificationCenter m_center;
    DBusWidgetCenter m_widgetCenter;
    WidgetPublisher m_widgets;
    ReminderCoordinator m_reminders;
};

} // namespace kestrova
