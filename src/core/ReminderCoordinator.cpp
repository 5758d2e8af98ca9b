#include "core/ReminderCoordinator.h"

#include "platform/Diagnostics.h"

#include "core/NotificationService.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyWidgetData.h"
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
    m_summaryWanted = true;
    requestWrite();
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
            return self->reschedule();
        // Every toggle then shows reminders off; that change removes whatever is pending.
        self->m_preferences.setNotificationsEnabled(false);
        emit self->remindersRefused();
    });
}

QString ReminderCoordinator::refusedTitle()
{
    return QString::fromUtf8("Rappels désactivés");
}

QString ReminderCoordinator::refusedText()
{
    return QString::fromUtf8(
        "Aucun service de notifications ne répond sur ce bureau : Kestrova ne peut pas y afficher de "
        "rappels, et les a désactivés. Vos garanties et leurs dates sont conservées. Réactivez les rappels "
        "dans les réglages quand un service de notifications sera en marche.");
}

void ReminderCoordinator::reschedule()
{
    // The end of the loading reschedules.
    if (m_repository.isLoading())
        return;
    m_reminderWrite = ReminderWrite::reschedule;
    requestWrite();
}

void ReminderCoordinator::requestWrite()
{
    m_writer.request([this] { return writeJob(); });
}

CoalescingWorker::Job ReminderCoordinator::writeJob()
{
    // A store that could not be read or opened lists nothing: neither the summary of what it
    // holds nor its reminders are replaced.
    const bool stored = m_repository.holdsTheStoredSet();
    const bool summary = std::exchange(m_summaryWanted, false) && stored;
    ReminderWrite reminders = std::exchange(m_reminderWrite, ReminderWrite::none);
    if (reminders == ReminderWrite::reschedule && !stored)
        reminders = ReminderWrite::none;
    if (!summary && reminders == ReminderWrite::none)
        return {};
    // Copies: the records change on this thread while the worker reads.
    WarrantyList copies;
    if (summary || reminders == ReminderWrite::reschedule) {
        copies.reserve(m_repository.warranties().size());
        for (const WarrantyPtr &warranty : m_repository.warranties())
            copies.append(std::make_shared<Warranty>(*warranty));
    }
    return
        [copies = std::move(copies), summary, reminders, daysBefore = m_preferences.notificationDaysBefore(),
         center = &m_center, widgets = &m_widgets, clock = FixedClock(m_clock.now(), m_clock.timeZone())] {
            if (summary)
                widgets->publish(WarrantyWidgetData::summarize(copies, Moment::of(clock)));
            if (reminders == ReminderWrite::reschedule)
                NotificationService::rescheduleAllNotifications(copies, daysBefore, center, clock);
            else if (reminders == ReminderWrite::removeAll)
                center->removeAllPendingNotificationRequests();
        };
}

void ReminderCoordinator::removeAllPending()
{
    m_reminderWrite = ReminderWrite::removeAll;
    requestWrite();
}

} // namespace kestrova
