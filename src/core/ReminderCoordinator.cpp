/*
 * Keeps the widget summary and the pending reminders in step with the repository and the two
 * reminder preferences, by turning each signal into flags and handing jobs to a coalescing worker.
 * On the interface thread, commits and read sets are reduced to copies keyed by id, and two flags
 * say whether the summary and the reminders need writing. Each job captures and clears that state.
 * On the worker it applies the state to the shared KnownRecords, writes the summary and the
 * reminders, and queues the outcome back, where it becomes the reminder notice.
 */
#include "core/ReminderCoordinator.h"

#include "platform/Diagnostics.h"

#include "core/NotificationService.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyWidgetData.h"
#include "platform/Preferences.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace kestrova {

struct ReminderCoordinator::KnownRecords {
    QHash<QUuid, std::shared_ptr<const Warranty>> byId;

    // Replaces the whole view, so rows from a fresh read or a full copy also drop any record the
    // previous view still held.
    void adopt(const WarrantyList &whole)
    {
        byId.clear();
        for (const WarrantyPtr &warranty : whole)
            byId.insert(warranty->id(), warranty);
    }

    // Newest purchase first, as the store lists them.
    WarrantyList list() const
    {
        WarrantyList all;
        all.reserve(byId.size());
        for (const auto &record : byId)
            all.append(std::const_pointer_cast<Warranty>(record));
        // Equal purchase dates fall back to creation time, newest first, so records bought on the
        // same day keep one order from write to write.
        std::sort(all.begin(), all.end(), [](const WarrantyPtr &a, const WarrantyPtr &b) {
            const qint64 ap = a->purchaseDate().toMSecsSinceEpoch();
            const qint64 bp = b->purchaseDate().toMSecsSinceEpoch();
            return ap != bp ? ap > bp : a->createdAt() > b->createdAt();
        });
        return all;
    }
};

ReminderCoordinator::ReminderCoordinator(WarrantyRepository &repository, Preferences &preferences,
                                         NotificationCenterProtocol &center, WidgetPublisher &widgets,
                                         const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_preferences(preferences)
    , m_center(center)
    , m_widgets(widgets)
    , m_clock(clock)
    , m_known(std::make_shared<KnownRecords>())
{
    connect(&repository, &WarrantyRepository::committed, this, &ReminderCoordinator::takeCommit);
    connect(&repository, &WarrantyRepository::storedSetRead, this, &ReminderCoordinator::takeReadSet);
    connect(&repository, &WarrantyRepository::changed, this, &ReminderCoordinator::warrantiesDidChange);
    connect(&repository, &WarrantyRepository::storedSetLoaded, this, &ReminderCoordinator::storedSetLoaded);
    connect(&preferences, &Preferences::notificationsEnabledChanged, this,
            &ReminderCoordinator::notificationsEnabledDidChange);
    connect(&preferences, &Preferences::notificationDaysBeforeChanged, this,
            &ReminderCoordinator::notificationDaysBeforeDidChange);
    // Forwarded as remindersWritten, so that signal only fires once the worker has nothing running
    // or waiting.
    connect(&m_writer, &CoalescingWorker::idle, this, &ReminderCoordinator::remindersWritten);
}

ReminderCoordinator::~ReminderCoordinator()
{
    m_writer.flush();
}

void ReminderCoordinator::warrantiesDidChange()
{
    // The summary is written whether or not reminders are on; only the reschedule depends on the
    // preference.
    publishSummary();
    if (m_preferences.notificationsEnabled())
        reschedule();
}

void ReminderCoordinator::publishSummary()
{
    m_summaryWanted = true;
    requestWrite();
}

void ReminderCoordinator::takeCommit(const WarrantyRepository::Commit &commit)
{
    // While a full copy is still due, the next job copies the repository's records, which already
    // hold these saves, so recording them would only duplicate that copy.
    if (m_wholeSetWanted)
        return;
    for (const WarrantyPtr &written : commit.written)
        noteSaved(written);
    for (const QUuid &removed : commit.removed)
        m_savedSinceLastWrite.insert(removed, nullptr);
}

void ReminderCoordinator::noteSaved(const WarrantyPtr &warranty)
{
    // A copy rather than the shared record, since the record may change on this thread after the
    // commit while a job reads it.
    m_savedSinceLastWrite.insert(warranty->id(), std::make_shared<const Warranty>(*warranty));
}

void ReminderCoordinator::takeReadSet(const WarrantyRepository::ReadSet &read)
{
    // The rows stand for the whole set; what differed from them then follows as if saved.
    m_readRows = read.rows;
    m_wholeSetWanted = false;
    // Rows replace any pending full copy and any earlier saves. The removals and held records
    // noted after them are applied on top, once the job has adopted the rows.
    m_savedSinceLastWrite.clear();
    for (const QUuid &removed : read.removed)
        m_savedSinceLastWrite.insert(removed, nullptr);
    for (const WarrantyPtr &held : read.held)
        noteSaved(held);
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
    // The counter moves before either branch, so an answer still pending from an earlier toggle is
    // ignored, even when this toggle turned reminders off.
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
        // The pointer check covers a coordinator destroyed before the answer; the counter check
        // covers a newer toggle.
        if (!self || request != self->m_authorizationRequest)
            return;
        if (!granted)
            diagnostic(QStringLiteral("Notification permission error: ") + granted.error().description);
        // Only an answer that is both present and true reschedules; an error or a refusal falls
        // through to switching reminders off.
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
    // A reschedule replaces a removal asked for earlier and not yet taken by a job, and
    // removeAllPending does the reverse.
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
    // std::exchange clears each flag even when the store is not held, so a summary wanted then is
    // dropped, not kept for a later write.
    const bool summary = std::exchange(m_summaryWanted, false) && stored;
    ReminderWrite reminders = std::exchange(m_reminderWrite, ReminderWrite::none);
    // A removal still runs without the stored set, since it needs no records; only a reschedule is
    // dropped.
    if (reminders == ReminderWrite::reschedule && !stored)
        reminders = ReminderWrite::none;
    // An empty job captures nothing, so saved copies and read rows stay for a later job.
    if (!summary && reminders == ReminderWrite::none)
        return {};
    // Copies: the records change on this thread while the worker reads. A store read on this
    // thread, with no rows handed over, is copied here.
    std::optional<WarrantyList> wholeSet;
    // This point is only reached by a job that writes something. The first such job takes the full
    // copy; later ones build on KnownRecords and the saved map.
    if (std::exchange(m_wholeSetWanted, false)) {
        wholeSet.emplace();
        wholeSet->reserve(m_repository.warranties().size());
        for (const WarrantyPtr &warranty : m_repository.warranties())
            wholeSet->append(std::make_shared<Warranty>(*warranty));
    }
    QPointer<ReminderCoordinator> self(this);
    // The saved map and the read rows are moved into the capture and reset, so saves that arrive
    // while the job runs go to the next job. The clock is frozen at this moment, so the summary
    // and every reminder of one write share the same now.
    return [self, known = m_known, wholeSet = std::move(wholeSet), rows = std::exchange(m_readRows, {}),
            saved = std::exchange(m_savedSinceLastWrite, {}), summary, reminders,
            daysBefore = m_preferences.notificationDaysBefore(), center = &m_center, widgets = &m_widgets,
            clock = FixedClock(m_clock.now(), m_clock.timeZone())] {
        // A full view from the rows or from the whole copy comes first, then the saves since, so a
        // record saved after the read wins over its read row.
        if (rows)
            known->adopt(WarrantyRepository::recordsOf(*rows));
        if (wholeSet)
            known->adopt(*wholeSet);
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            if (it.value())
                known->byId.insert(it.key(), it.value());
            else
                known->byId.remove(it.key());
        }
        const WarrantyList records = known->list();
        if (summary) {
            // No window shows the summary on this system: its failure is a line for diagnostics.
            const Result<> published =
                widgets->publish(WarrantyWidgetData::summarize(records, Moment::of(clock)));
            if (!published)
                warning(QStringLiteral("Failed to write the widget summary: ") +
                        published.error().description);
        }
        if (reminders == ReminderWrite::none)
            return;
        // However many reminders a refused write held, it is one failure, said once.
        std::optional<QString> failure;
        // Only the first failed addition is kept; later ones change nothing.
        const auto note = [&failure](const Result<> &added) {
            if (!added && !failure)
                failure = added.error().description;
        };
        if (reminders == ReminderWrite::reschedule)
            NotificationService::rescheduleAllNotifications(records, daysBefore, center, clock, note);
        else
            center->removeAllPendingNotificationRequests();
        // The ending is queued onto the coordinator's thread, and the pointer check skips it when
        // the coordinator is gone by then.
        QMetaObject::invokeMethod(
            self,
            [self, failure] {
                if (self)
                    self->reminderWriteEnded(failure);
            },
            Qt::QueuedConnection);
    };
}

void ReminderCoordinator::reminderWriteEnded(const std::optional<QString> &failure)
{
    if (failure)
        warning(QStringLiteral("Failed to schedule notifications: ") + *failure);
    const QString notice = failure ? reminderFailureText(*failure) : QString();
    // An unchanged notice emits nothing, for example two successes in a row or the same cause
    // failing twice.
    if (notice == m_notice)
        return;
    m_notice = notice;
    emit reminderNoticeChanged(notice);
}

QString ReminderCoordinator::reminderFailureText(const QString &cause)
{
    return QString::fromUtf8("Les rappels n'ont pas pu être mis à jour : ceux déjà programmés restent "
                             "tels qu'ils étaient. (%1)")
        .arg(cause);
}

void ReminderCoordinator::removeAllPending()
{
    m_reminderWrite = ReminderWrite::removeAll;
    requestWrite();
}

} // namespace kestrova
