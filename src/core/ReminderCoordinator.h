#pragma once

#include "core/Clock.h"
#include "core/WidgetPublisher.h"
#include "platform/CoalescingWorker.h"
#include "platform/NotificationCenterProtocol.h"

#include <QObject>

namespace kestrova {

class Preferences;
class WarrantyRepository;

// Keeps the reminders and the widget summary in step with the store and the two reminder
// preferences. The one place that reacts to those changes, so each change leads to one
// permission request or one rescheduling; windows only write the preferences.
// The pending reminders are rewritten on a thread of their own from a copy of the records taken
// once the previous rewrite is over: the interface thread only copies, however many there are,
// and a burst of saves ends in one rewrite of the latest state.
class ReminderCoordinator final : public QObject {
    Q_OBJECT

public:
    ReminderCoordinator(WarrantyRepository &repository, Preferences &preferences,
                        NotificationCenterProtocol &center, WidgetPublisher &widgets,
                        const Clock &clock = SystemClock::instance(), QObject *parent = nullptr);
    // Writes what is still waiting before going.
    ~ReminderCoordinator() override;

    // No rewrite of the pending reminders runs or waits.
    bool isIdle() const { return m_writer.isIdle(); }

signals:
    // A rewrite ended and none waits.
    void remindersWritten();

public slots:
    // Every committed save, edits included: an edited date, length or name moves the expiry
    // and renames the product, so the summary and the reminders are rewritten too.
    void warrantiesDidChange();
    void notificationsEnabledDidChange();
    void notificationDaysBeforeDidChange();
    // Rewrites the summary for readers outside the application.
    void publishSummary();
    // The records read in the background arrived: the summary the window's appearance could not
    // write yet is written, and the reminders are rebuilt from them when enabled.
    void storedSetLoaded();

private:
    void requestNotificationAuthorization();
    void reschedule();
    void removeAllPending();
    CoalescingWorker::Job rescheduleJob() const;

    WarrantyRepository &m_repository;
    Preferences &m_preferences;
    NotificationCenterProtocol &m_center;
    WidgetPublisher &m_widgets;
    const Clock &m_clock;
    // Only the answer to the latest request acts: an older one may arrive after a newer toggle.
    quint64 m_authorizationRequest = 0;
    // Last: it may run a job that reads the members above.
    CoalescingWorker m_writer;
};

} // namespace kestrova
