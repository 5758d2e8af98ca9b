#pragma once

#include "core/Clock.h"
#include "core/WarrantyRepository.h"
#include "core/WidgetPublisher.h"
#include "platform/CoalescingWorker.h"
#include "platform/NotificationCenterProtocol.h"

#include <QHash>
#include <QObject>

#include <memory>

namespace kestrova {

class Preferences;

// Keeps the reminders and the widget summary in step with the store and the two reminder
// preferences. The one place that reacts to those changes, so each change leads to one
// permission request or one rescheduling; windows only write the preferences.
// The summary and the pending reminders are written on a thread of their own, so the interface
// thread never waits for the disk: it only hands over copies of the records a save wrote and,
// once the store is read, the rows it listed, and a burst of saves ends in one write of the
// latest state.
class ReminderCoordinator final : public QObject {
    Q_OBJECT

public:
    ReminderCoordinator(WarrantyRepository &repository, Preferences &preferences,
                        NotificationCenterProtocol &center, WidgetPublisher &widgets,
                        const Clock &clock = SystemClock::instance(), QObject *parent = nullptr);
    // Writes what is still waiting before going.
    ~ReminderCoordinator() override;

    // No write of the summary or of the pending reminders runs or waits.
    bool isIdle() const { return m_writer.isIdle(); }

    // What the window says when reminders were switched on and nothing may show them.
    static QString refusedTitle();
    static QString refusedText();

signals:
    // A rewrite ended and none waits.
    void remindersWritten();
    // Reminders were switched on, no notification could be shown, and they are off again.
    void remindersRefused();
    // What the window says of the reminders: why the last rewrite failed and what was kept, in
    // French; empty once a rewrite succeeded again.
    void reminderNoticeChanged(const QString &notice);

public slots:
    // Every committed save, edits included: an edited date, length or name moves the expiry
    // and renames the product, so the summary and the reminders are rewritten too.
    void warrantiesDidChange();
    void notificationsEnabledDidChange();
    void notificationDaysBeforeDidChange();
    // Rewrites the summary for readers outside the application, on the writing thread.
    void publishSummary();
    // The records read in the background arrived: the summary the window's appearance could not
    // write yet is written, and the reminders are rebuilt from them when enabled.
    void storedSetLoaded();

    static QString reminderFailureText(const QString &cause);

private:
    // The records as the writing thread knows them, kept up to date from each save's changes.
    struct KnownRecords;
    void takeCommit(const WarrantyRepository::Commit &commit);
    void takeReadSet(const WarrantyRepository::ReadSet &read);
    void noteSaved(const WarrantyPtr &warranty);
    void reminderWriteEnded(const std::optional<QString> &failure);
    void requestNotificationAuthorization();
    void reschedule();
    void removeAllPending();
    // What the next write does; each kind replaces the one asked for before it.
    enum class ReminderWrite { none, reschedule, removeAll };
    void requestWrite();
    CoalescingWorker::Job writeJob();

    WarrantyRepository &m_repository;
    Preferences &m_preferences;
    NotificationCenterProtocol &m_center;
    WidgetPublisher &m_widgets;
    const Clock &m_clock;
    // Only the answer to the latest request acts: an older one may arrive after a newer toggle.
    quint64 m_authorizationRequest = 0;
    bool m_summaryWanted = false;
    ReminderWrite m_reminderWrite = ReminderWrite::none;
    // Copies of the records saved since the last write; none for a removed one.
    QHash<QUuid, std::shared_ptr<const Warranty>> m_savedSinceLastWrite;
    // The rows the store listed when it was last read, which the next write makes its records
    // from. A store read before this coordinator listened hands over none: the first write
    // copies every record instead.
    std::optional<QList<StoredWarranty>> m_readRows;
    bool m_wholeSetWanted = true;
    // Read and written by the jobs only, which run one at a time.
    std::shared_ptr<KnownRecords> m_known;
    QString m_notice;
    // Last: it may run a job that reads the members above.
    CoalescingWorker m_writer;
};

} // namespace kestrova
