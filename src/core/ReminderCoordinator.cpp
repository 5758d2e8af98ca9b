#include "core/ReminderCoordinator.h"

#include "core/NotificationService.h"
#include "core/WarrantyRepository.h"
#include "platform/Preferences.h"

#include <QPointer>
#include <QTextStream>

namespace kestrova {

ReminderCoordinator::ReminderCoordinator(WarrantyRepository &repository, Preferences &preferences,
                                         NotificationCenterProtocol &center, WidgetPublisher &widgets,
                                         const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_preferences(preferences)
    , m_center(center)
    , m_widgets(widgets)
    , m_clock(clock)
{
    connect(&repository, &WarrantyRepository::changed, this, &ReminderCoordinator::warrantiesDidChange);
    connect(&preferences, &Preferences::notificationsEnabledChanged, this,
            &ReminderCoordinator::notificationsEnabledDidChange);
    connect(&preferences, &Preferences::notificationDaysBeforeChanged, this,
            &ReminderCoordinator::notificationDaysBeforeDidChange);
}

void ReminderCoordinator::warrantiesDidChange()
{
    publishSummary();
    if (m_preferences.notificationsEnabled())
        reschedule();
}

void ReminderCoordinator::publishSummary()
{
    // A store that could not be read or opened lists nothing: the summary of what it holds stays.
    if (m_repository.holdsTheStoredSet())
        m_widgets.updateWidgetData(m_repository.warranties());
}

void ReminderCoordinator::notificationsEnabledDidChange()
{
    ++m_authorizationRequest;
    if (m_preferences.notificationsEnabled())
        requestNotificationAuthorization();
    else
        m_center.removeAllPendingNotificationRequests();
}

void ReminderCoordinator::notificationDaysBeforeDidChange()
{
    if (m_preferences.notificationsEnabled())
        reschedule();
}

void ReminderCoordinator::requestNotificationAuthorization()
{
    const quint64 request = m_authorizationRequest;
    QPointer<ReminderCoordinator> self(this);
    m_center.requestAuthorization([self, request](bool granted, const std::optional<QString> &error) {
        if (!self || request != self->m_authorizationRequest)
            return;
        if (error)
            QTextStream(stdout) << "Notification permission error: " << *error << Qt::endl;
        if (granted && !error)
            self->reschedule();
        else
            // Every toggle then shows reminders off; that change removes whatever is pending.
            self->m_preferences.setNotificationsEnabled(false);
    });
}

void ReminderCoordinator::reschedule()
{
    // Nor are the reminders of what it holds cancelled.
    if (!m_repository.holdsTheStoredSet())
        return;
    NotificationService::rescheduleAllNotifications(m_repository.warranties(), m_preferences.notificationDaysBefore(),
                                                    &m_center, m_clock);
}

} // namespace kestrova
