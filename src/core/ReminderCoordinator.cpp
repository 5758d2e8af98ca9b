#include "core/ReminderCoordinator.h"

#include "platform/Diagnostics.h"

#include "core/NotificationService.h"
#include "core/WarrantyRepository.h"
#include "platform/Preferences.h"

#include <QPointer>

#include <utility>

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
    connect(&repository, &WarrantyRepository::storedSetLoaded, this, &ReminderCoordinator::storedSetLoaded);
    connect(&preferences, &Preferences::notificationsEnabledChanged, this,
            &ReminderCoordinator::notificationsEnabledDidChange);
    connect(&preferences, &Preferences::notificationDaysBeforeChanged, this,
            &ReminderCoordinator::notificationDaysBeforeDidChange);
    connect(&m_writer, &CoalescingWorker::idle, this, &ReminderCoordinator::remindersWritten);
}

ReminderCoordinator::~ReminderCoordinator()
{
    m_writer.flush();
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

void ReminderCoordinator::storedSetLoaded()
{
    publishSummary();
    // The pending reminders may not be those of the stored set (a restored backup, a lost
    // reminder file, an upgrade): they are rebuilt from it, and written only where they differ.
    if (m_preferences.notificationsEnabled())
        reschedule();
}

void ReminderCoordinator::notificationsEnabledDidChange()
{
    ++m_authorizationRequest;
    if (m_preferences.notificationsEnabled())
        requestNotificationAuthorization();
    else
        removeAllPending();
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
    m_center.requestAuthorization([self, request](const Result<bool> &granted) {
        if (!self || request != self->m_authorizationRequest)
            return;
        if (!granted)
            diagnostic(QStringLiteral("Notification permission error: ") + granted.error().description);
        if (granted && *granted)
            self->reschedule();
        else
            // Every toggle then shows reminders off; that change removes whatever is pending.
            self->m_preferences.setNotificationsEnabled(false);
    });
}

void ReminderCoordinator::reschedule()
{
    // The end of the loading reschedules.
    if (m_repository.isLoading())
        return;
    m_writer.request([this] { return rescheduleJob(); });
}

CoalescingWorker::Job ReminderCoordinator::rescheduleJob() const
{
    // Nor are the reminders of what it holds cancelled.
    if (!m_repository.holdsTheStoredSet())
        return {};
    // Copies: the records change on this thread while the worker reads.
    WarrantyList copies;
    copies.reserve(m_repository.warranties().size());
    for (const WarrantyPtr &warranty : m_repository.warranties())
        copies.append(std::make_shared<Warranty>(*warranty));
    NotificationCenterProtocol *center = &m_center;
    return [copies = std::move(copies), daysBefore = m_preferences.notificationDaysBefore(), center,
            clock = FixedClock(m_clock.now(), m_clock.timeZone())] {
        NotificationService::rescheduleAllNotifications(copies, daysBefore, center, clock);
    };
}

void ReminderCoordinator::removeAllPending()
{
    NotificationCenterProtocol *center = &m_center;
    m_writer.request([center] { return [center] { center->removeAllPendingNotificationRequests(); }; });
}

} // namespace kestrova
