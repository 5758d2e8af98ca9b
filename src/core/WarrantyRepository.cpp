/*
 * Holds the loaded warranty records in memory, newest purchase first, and turns their edits,
 * inserts and removals into batches of store changes. Records note their own edits in the shared
 * edited log. takePendingChanges collects those notes, plus the pending insert, removal and
 * forced-update lists, into one PendingSave and clears the change flags as it goes. A batch is
 * written at once by save() or queued on the store by queueWrite. finish then re-places moved
 * records and announces the commit, or putBack restores every pending mark after a failure. When
 * loading runs in the background, records inserted or removed meanwhile are merged with what the
 * store read.
 */
#include "core/WarrantyRepository.h"

#include "core/WarrantyStore.h"
#include "platform/BackgroundWork.h"
#include "platform/Diagnostics.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <tuple>
#include <vector>

namespace kestrova {

// Reads every row before returning. A failure leaves the list empty and keeps the failure in
// m_loadFailure.
WarrantyRepository::WarrantyRepository(std::unique_ptr<WarrantyStore> store, QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
{
    load();
}

WarrantyRepository::WarrantyRepository(std::unique_ptr<WarrantyStore> store, const InBackground &background,
                                       QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
{
    // Returns with m_loading set, unless the store offers no background reader; then it loads
    // synchronously, as the other constructor does.
    loadInBackground(background);
}

WarrantyRepository::~WarrantyRepository() = default;

// `then` runs once, on `context`, either on the next event-loop turn or when storedSetLoaded is
// emitted. adoptLoaded emits that signal after both success and failure.
void WarrantyRepository::whenLoaded(QObject *context, std::function<void()> then)
{
    // Through the event loop even when the records are there: a caller never gets its answer
    // from inside its own call.
    if (!m_loading) {
        QTimer::singleShot(0, context, std::move(then));
        return;
    }
    connect(this, &WarrantyRepository::storedSetLoaded, context, std::move(then), Qt::SingleShotConnection);
}

bool WarrantyRepository::isInMemory() const
{
    return m_store->isInMemory();
}

void WarrantyRepository::refuseSavingSinceOpeningFailed(const QString &why)
{
    // From now on, save, queued writes and background removals answer with this failure instead of
    // writing. save() returns before taking pending changes, so they stay pending.
    m_savingRefusal = StoreFailure(StoreFailure::Reason::notOpenedAtStart, why);
}

// On failure nothing is replaced, and m_warranties keeps what it had.
void WarrantyRepository::load()
{
    StoreResult<QList<StoredWarranty>> rows = m_store->fetchAll();
    if (!rows) {
        readFailed(rows.error());
        return;
    }
    m_warranties = recordsOf(*rows);
    noteEditsOf(m_warranties);
}

void WarrantyRepository::loadInBackground(const InBackground &background)
{
    std::optional<WarrantyStore::RowsRead> read = m_store->rowsReader();
    if (!read) {
        // A store in memory: no other connection sees it, and it holds nothing yet.
        load();
        return;
    }
    m_loading = true;
    // Uses the given pool or the repository's own, and hands the result to adoptLoaded.
    runInBackground<StoreResult<Read>>(
        background.pool ? background.pool : &m_backgroundReads, this,
        [read = std::move(*read), zoneId = background.zone.id(), edited = m_edited]() -> StoreResult<Read> {
            StoreResult<QList<StoredWarranty>> rows = read();
            if (!rows)
                return rows.error();
            WarrantyList warranties = recordsOf(*rows);
            // A zone of this thread's own: one zone object is not read from two threads.
            const QTimeZone zone(zoneId);
            for (const WarrantyPtr &w : std::as_const(warranties)) {
                // The log is attached before adoption, so any later edit is noted. The list fields
                // are built here, off the interface thread, so the first list after loading finds
                // them kept.
                w->m_editNote.log = edited;
                w->listFields(zone);
            }
            return Read{std::move(*rows), std::move(warranties)};
        },
        [this](const StoreResult<Read> &loaded) { adoptLoaded(loaded); });
}

void WarrantyRepository::adoptLoaded(const StoreResult<Read> &loaded)
{
    // Cleared before merging, so removals made from now on are no longer recorded as removed while
    // loading.
    m_loading = false;
    if (loaded)
        mergeStored(*loaded);
    else
        readFailed(loaded.error());
    // Cleared after either outcome, since a failed read leaves nothing to filter.
    m_removedWhileLoading.clear();
    emit storedSetLoaded();
}

void WarrantyRepository::readFailed(const StoreFailure &failure)
{
    m_loadFailure = failure;
    warning(QStringLiteral("The stored warranties could not be read: ") + failure.description());
}

void WarrantyRepository::mergeStored(const Read &read)
{
    // The read set captures the list as it was before the merge.
    const ReadSet set{read.rows, m_warranties, m_removedWhileLoading};
    const WarrantyList &stored = read.records;
    // With nothing inserted and nothing removed meanwhile, the stored records are taken as they
    // are, in the store's order.
    if (m_warranties.isEmpty() && m_removedWhileLoading.isEmpty())
        m_warranties = stored;
    else
        m_warranties = merged(stored);
    emit storedSetRead(set);
}

WarrantyList WarrantyRepository::merged(const WarrantyList &stored) const
{
    // Ids held or removed here win over stored rows, so a record edited or deleted during the read
    // keeps its in-memory state. With A held, C removed while loading, and A, B and C stored, the
    // result is the held A and the stored B.
    QSet<QUuid> held = m_removedWhileLoading;
    for (const WarrantyPtr &w : std::as_const(m_warranties))
        held.insert(w->id());
    // Those held here first: among equal purchase moments they are the latest inserts.
    WarrantyList all = m_warranties;
    all.reserve(all.size() + stored.size());
    for (const WarrantyPtr &w : stored) {
        if (!held.contains(w->id()))
            all.append(w);
    }
    // The sort is stable, so held records stay ahead of stored ones with the same purchase moment.
    sortNewestFirst(all);
    return all;
}

WarrantyList WarrantyRepository::recordsOf(const QList<StoredWarranty> &rows)
{
    WarrantyList warranties;
    warranties.reserve(rows.size());
    for (const StoredWarranty &row : rows)
        warranties.append(fromStored(row));
    return warranties;
}

WarrantyPtr WarrantyRepository::fromStored(const StoredWarranty &row)
{
    // Unfilled skips the clock readings and the id draw, since every field is set next.
    // Attachments are marked not loaded, while the row supplies their presence flags.
    WarrantyPtr w(new Warranty(Warranty::Unfilled{}));
    w->m_id = QUuid::fromString(row.id);
    w->m_fields = row.fields;
    w->m_createdAt = row.createdAt;
    w->m_updatedAt = row.updatedAt;
    w->m_hasReceiptImage = row.hasReceiptImage;
    w->m_hasProductImage = row.hasProductImage;
    w->m_attachmentsLoaded = false;
    return w;
}

StoredWarranty WarrantyRepository::toStored(const Warranty &w)
{
    // The id goes out as idString, upper case without braces. Attachment bytes never travel in a
    // stored row.
    return StoredWarranty{w.idString(),  w.m_fields,          w.m_createdAt,
                          w.m_updatedAt, w.hasReceiptImage(), w.hasProductImage()};
}

// Linear search by id; returns null when absent.
WarrantyPtr WarrantyRepository::find(const QUuid &id) const
{
    const auto it = std::find_if(m_warranties.cbegin(), m_warranties.cend(),
                                 [&](const WarrantyPtr &w) { return w->id() == id; });
    return it == m_warranties.cend() ? nullptr : *it;
}

void WarrantyRepository::noteEditsOf(const WarrantyList &warranties) const
{
    for (const WarrantyPtr &w : warranties)
        w->m_editNote.log = m_edited;
}

// A null pointer or a record already held is ignored. If the same object was pending removal, that
// removal is cancelled and the record is written as an insert.
void WarrantyRepository::insert(const WarrantyPtr &warranty)
{
    if (!warranty || m_warranties.contains(warranty))
        return;
    warranty->m_editNote.log = m_edited;
    m_pendingRemovals.removeOne(warranty);
    m_pendingInserts.append(warranty);
    placeInOrder(warranty);
    scheduleAutosave();
}

// The pointer is taken by value, so the record stays alive through the method even when the list
// held its last other reference.
void WarrantyRepository::remove(WarrantyPtr warranty)
{
    if (!m_warranties.removeOne(warranty))
        return;
    // Saved meanwhile, its row may be in what the store is reading.
    if (m_loading)
        m_removedWhileLoading.insert(warranty->id());
    m_forcedUpdates.removeOne(warranty.get());
    // A record never written is simply forgotten: no store removal is queued for it.
    if (!m_pendingInserts.removeOne(warranty))
        m_pendingRemovals.append(warranty);
    scheduleAutosave();
}

// Snapshots the record's pending state before remove() erases it, so undoRemoval can restore
// exactly that state.
WarrantyRepository::Removal WarrantyRepository::removeForSave(const WarrantyPtr &warranty)
{
    Removal removal{warranty, m_pendingInserts.contains(warranty), m_forcedUpdates.contains(warranty.get()),
                    m_removedWhileLoading.contains(warranty->id())};
    remove(warranty);
    return removal;
}

void WarrantyRepository::undoRemoval(const Removal &removal)
{
    const WarrantyPtr &warranty = removal.warranty;
    // Undoes what remove() did, in reverse: the queued store removal goes, and the insert and
    // forced-update marks come back as the snapshot had them.
    m_pendingRemovals.removeOne(warranty);
    if (removal.wasInserted && !m_pendingInserts.contains(warranty))
        m_pendingInserts.append(warranty);
    if (removal.wasForced && !m_forcedUpdates.contains(warranty.get()))
        m_forcedUpdates.append(warranty.get());
    // The id stays filtered only if it already was before this removal.
    if (!removal.wasRemovedWhileLoading)
        m_removedWhileLoading.remove(warranty->id());
    // Edited while it was out of the list, it was not among the records a save looked at.
    if (warranty->hasUnsavedChanges())
        m_edited->append(warranty.get());
    // A store read again during the save may have listed its row already.
    if (!find(warranty->id()))
        placeInOrder(warranty);
}

// Synchronous. It writes every pending change, not only this removal, and puts the record back if
// the save fails. A record not held answers success without saving.
StoreResult<> WarrantyRepository::removeAndSave(const WarrantyPtr &warranty)
{
    if (!m_warranties.contains(warranty))
        return {};
    const Removal removal = removeForSave(warranty);
    StoreResult<> saved = save();
    if (!saved)
        undoRemoval(removal);
    return saved;
}

void WarrantyRepository::removeInBackground(const WarrantyPtr &warranty, QObject *context, SaveDone done)
{
    if (!m_warranties.contains(warranty)) {
        // Answers success through the event loop even for a record not held, so the callback never
        // runs inside this call.
        QTimer::singleShot(0, context, [done = std::move(done)] { done({}); });
        return;
    }
    const Removal removal = removeForSave(warranty);
    const Asker asker{context, std::move(done)};
    if (m_savingRefusal) {
        // The record is out of the list until this runs on the next turn, and then it is put back
        // and the refusal reported.
        QTimer::singleShot(0, this, [this, removal, asker, refused = *m_savingRefusal] {
            undoRemoval(removal);
            refuse(RefusedChange::Kind::deletion, {removal.warranty}, refused, asker);
        });
        return;
    }
    // All pending changes are queued along with the removal. On failure, finish has already put
    // them back, and the record is restored as well.
    queueWrite(takePendingChanges(),
               [this, removal, asker](const PendingSave &save, const SaveOutcome &outcome) {
                   const StoreResult<> saved = finish(save, outcome);
                   if (saved) {
                       asker.tell(saved);
                       return;
                   }
                   undoRemoval(removal);
                   refuse(RefusedChange::Kind::deletion, {removal.warranty}, saved.error(), asker);
               });
}

// The records enter neither the list nor the pending inserts while they are written; they appear
// only when the write succeeds, through adoptInserted. Both attachments always go with each
// insert.
void WarrantyRepository::insertInBackground(const WarrantyList &warranties, QObject *context, SaveDone done)
{
    PendingSave save;
    for (const WarrantyPtr &w : warranties)
        save.changes.append(StoreChange{StoreChange::Kind::insert, toStored(*w), w->m_receiptImageData,
                                        w->m_productImageData});
    writeAsked(std::move(save), RefusedChange::Kind::addition, warranties, Asker{context, std::move(done)},
               [this, warranties] { adoptInserted(warranties); });
}

// `edited` is a separate copy that carries the new values, and `warranty` stays unchanged until
// the write succeeds, when adoptEdit copies them in. Attachments are written only when the copy
// marks them changed.
void WarrantyRepository::editInBackground(const WarrantyPtr &warranty, const Warranty &edited,
                                          QObject *context, SaveDone done)
{
    StoreChange change{StoreChange::Kind::update, toStored(edited), std::nullopt, std::nullopt};
    if (edited.m_receiptChanged)
        change.receiptImageData = edited.m_receiptImageData;
    if (edited.m_productImageChanged)
        change.productImageData = edited.m_productImageData;
    PendingSave save;
    save.changes.append(change);
    writeAsked(std::move(save), RefusedChange::Kind::edit, {warranty}, Asker{context, std::move(done)},
               [this, warranty, values = std::make_shared<const Warranty>(edited)] {
                   adoptEdit(warranty, *values);
               });
}

void WarrantyRepository::writeAsked(PendingSave save, RefusedChange::Kind kind,
                                    const WarrantyList &warranties, const Asker &asker,
                                    std::function<void()> adopt)
{
    if (m_savingRefusal) {
        QTimer::singleShot(0, this, [this, kind, warranties, asker, refused = *m_savingRefusal] {
            refuse(kind, warranties, refused, asker);
        });
        return;
    }
    // When the store is not readable, write first reads it again, so nothing is applied over rows
    // never seen.
    save.unread = !isReadable();
    queueWrite(std::move(save),
               [this, kind, warranties, asker, adopt](const PendingSave &, const SaveOutcome &outcome) {
                   // A reread is merged before adopting, so adoptInserted can find and replace a
                   // row that the read already listed.
                   adoptReadAgain(outcome);
                   if (!outcome.applied) {
                       refuse(kind, warranties, outcome.applied.error(), asker);
                       return;
                   }
                   adopt();
                   asker.tell(outcome.applied);
               });
}

void WarrantyRepository::adoptInserted(const WarrantyList &warranties)
{
    for (const WarrantyPtr &w : warranties) {
        // Stored as they are: nothing of them is left to save.
        w->m_fieldsChanged = false;
        w->m_receiptChanged = false;
        w->m_productImageChanged = false;
        w->m_editNote.log = m_edited;
        // The store read in the background may have listed its row already.
        if (const WarrantyPtr listed = find(w->id()))
            m_warranties.removeOne(listed);
        placeInOrder(w);
    }
    // Inserting changes the set of records, so warrantySetChanged is emitted as well.
    announce(Commit{warranties, {}}, true);
}

void WarrantyRepository::adoptEdit(const WarrantyPtr &warranty, const Warranty &edited)
{
    Warranty &w = *warranty;
    // Edits made on the record itself since are still its own to save.
    const std::array<bool, 3> ownEdits{w.m_fieldsChanged, w.m_receiptChanged, w.m_productImageChanged};
    // Copies every value of `edited`. The edit note's assignment keeps this record's own log and
    // counts a field change.
    w = edited;
    w.m_fieldsChanged = ownEdits[0];
    w.m_receiptChanged = ownEdits[1];
    w.m_productImageChanged = ownEdits[2];
    // Re-placed only if still held, so a record removed during the write is not brought back.
    if (m_warranties.removeOne(warranty))
        placeInOrder(warranty);
    announce(Commit{{warranty}, {}}, false);
}

void WarrantyRepository::refuse(RefusedChange::Kind kind, const WarrantyList &warranties,
                                const StoreFailure &failure, const Asker &asker)
{
    // The caller is told first, and `told` records whether anyone was there to hear it.
    const bool told = asker.tell(failure);
    // Given up at a quit, they were counted to the person already.
    if (m_abandoned)
        return;
    QStringList names;
    for (const WarrantyPtr &w : warranties)
        names << w->name();
    emit changeRefused(RefusedChange(kind, names, failure, told));
}

// Returns false when there is no context or no callback, so refuse can report whether the person
// was told directly.
bool WarrantyRepository::Asker::tell(const StoreResult<> &saved) const
{
    if (!context || !done)
        return false;
    done(saved);
    return true;
}

// Asks for the record to be written even when none of its flags is set. Records not held, and
// repeats, are ignored.
void WarrantyRepository::update(const WarrantyPtr &warranty)
{
    if (!m_warranties.contains(warranty) || m_forcedUpdates.contains(warranty.get()))
        return;
    m_forcedUpdates.append(warranty.get());
    scheduleAutosave();
}

// Looks at the pending lists and at every held record's flags, not at the edited log.
bool WarrantyRepository::hasChanges() const
{
    return !m_pendingInserts.isEmpty() || !m_pendingRemovals.isEmpty() || !m_forcedUpdates.isEmpty() ||
           std::any_of(m_warranties.cbegin(), m_warranties.cend(),
                       [](const WarrantyPtr &w) { return w->hasUnsavedChanges(); });
}

WarrantyRepository::PendingSave WarrantyRepository::takePendingChanges()
{
    PendingSave save;
    save.unread = !isReadable();
    // Edits are made on the records themselves: only a flag tells which ones changed.
    for (const qsizetype at : positionsToWrite()) {
        const WarrantyPtr &w = m_warranties.at(at);
        const bool inserted = m_pendingInserts.contains(w);
        if (!inserted && !w->hasUnsavedChanges() && !m_forcedUpdates.contains(w.get()))
            continue;
        // An insert writes both attachments as they are. An update sends bytes only for an
        // attachment marked changed, which leaves the other stored attachment as it was.
        StoreChange change{inserted ? StoreChange::Kind::insert : StoreChange::Kind::update, toStored(*w),
                           std::nullopt, std::nullopt};
        if (inserted || w->m_receiptChanged)
            change.receiptImageData = w->m_receiptImageData;
        if (inserted || w->m_productImageChanged)
            change.productImageData = w->m_productImageData;
        save.changes.append(change);
        save.written.append(w);
        // The flags are kept for each written record, so putBack can restore them after a failure.
        save.writtenFlags.append({w->m_fieldsChanged, w->m_receiptChanged, w->m_productImageChanged});
        // Edits made while this is written are the next save's.
        w->m_fieldsChanged = false;
        w->m_receiptChanged = false;
        w->m_productImageChanged = false;
    }
    // Removals come after all inserts and updates in the batch.
    for (const WarrantyPtr &w : std::as_const(m_pendingRemovals))
        save.changes.append(StoreChange{StoreChange::Kind::remove, toStored(*w), std::nullopt, std::nullopt});
    // The pending lists are emptied here; finish or putBack later decides what happens to them.
    save.inserted = std::exchange(m_pendingInserts, {});
    save.removed = std::exchange(m_pendingRemovals, {});
    save.forced = std::exchange(m_forcedUpdates, {});
    return save;
}

std::vector<qsizetype> WarrantyRepository::positionsToWrite()
{
    // Clears the edited log, so the flags read by the caller are all that remain of what stayed
    // unsaved.
    QSet<const Warranty *> candidates(m_edited->cbegin(), m_edited->cend());
    m_edited->clear();
    for (const WarrantyPtr &w : std::as_const(m_pendingInserts))
        candidates.insert(w.get());
    for (const Warranty *w : std::as_const(m_forcedUpdates))
        candidates.insert(w);
    // In the list's order, as a save always wrote them. A noted record may have left the list
    // since, and another may even have taken its address: the caller still reads the flags.
    std::vector<qsizetype> positions;
    // Each candidate is found by a linear search, and records no longer held are dropped. With the
    // log holding B, A and B and the list holding A, B and C, the result is positions 0 and 1.
    for (const Warranty *candidate : std::as_const(candidates)) {
        const auto at = std::find_if(m_warranties.cbegin(), m_warranties.cend(),
                                     [candidate](const WarrantyPtr &w) { return w.get() == candidate; });
        if (at != m_warranties.cend())
            positions.push_back(at - m_warranties.cbegin());
    }
    std::sort(positions.begin(), positions.end());
    return positions;
}

// Static and given only the store and the save, so it can run wherever the store runs its queued
// work without touching any repository member.
WarrantyRepository::SaveOutcome WarrantyRepository::write(WarrantyStore &store, const PendingSave &save)
{
    SaveOutcome outcome;
    if (save.unread) {
        // A file that no longer opens fails the read below with its reason.
        std::ignore = store.reopen();
        const StoreResult<QList<StoredWarranty>> rows = store.fetchAll();
        // The reread travels in the outcome and is merged later, on this object's thread, by
        // adoptReadAgain.
        outcome.readAgain =
            rows ? StoreResult<Read>(Read{*rows, recordsOf(*rows)}) : StoreResult<Read>(rows.error());
        // Nothing is written over records that could not be read.
        if (!rows) {
            outcome.applied = rows.error();
            return outcome;
        }
    }
    // With no changes, `applied` keeps its default value.
    if (!save.changes.isEmpty())
        outcome.applied = store.apply(save.changes);
    return outcome;
}

// Runs on this object's thread after write. On failure every taken change is restored and the
// failure is returned. An empty save with no reread announces nothing.
StoreResult<> WarrantyRepository::finish(const PendingSave &save, const SaveOutcome &outcome)
{
    adoptReadAgain(outcome);
    if (!outcome.applied) {
        putBack(save);
        return outcome.applied;
    }
    if (save.changes.isEmpty() && !outcome.readAgain)
        return {};
    Commit commit{save.written, {}};
    for (const WarrantyPtr &w : save.removed)
        commit.removed.append(w->id());
    // An edited purchase date moves its record: only the written ones can have moved.
    for (const WarrantyPtr &w : save.written) {
        if (m_warranties.removeOne(w))
            placeInOrder(w);
    }
    // The set of records changed when records were added or removed, or when a reread may have
    // brought in new ones.
    announce(commit, save.unread || !save.inserted.isEmpty() || !save.removed.isEmpty());
    return {};
}

void WarrantyRepository::adoptReadAgain(const SaveOutcome &outcome)
{
    if (!outcome.readAgain)
        return;
    // A successful reread clears any earlier load failure and attaches the edit log to the new
    // records before merging them.
    if (*outcome.readAgain) {
        m_loadFailure.reset();
        noteEditsOf((*outcome.readAgain)->records);
        // Records added since are listed already; one saved while the store was first read
        // may be among the rows too.
        mergeStored(**outcome.readAgain);
    } else {
        m_loadFailure = outcome.readAgain->error();
    }
}

// committed is always emitted before changed, and warrantySetChanged last.
void WarrantyRepository::announce(const Commit &commit, bool setChanged)
{
    emit committed(commit);
    emit changed();
    if (setChanged)
        emit warrantySetChanged();
}

void WarrantyRepository::putBack(const PendingSave &save)
{
    // The refused changes stay pending, behind any made since.
    for (qsizetype i = 0; i < save.written.size(); ++i) {
        Warranty &w = *save.written[i];
        w.m_fieldsChanged |= save.writtenFlags[i][0];
        w.m_receiptChanged |= save.writtenFlags[i][1];
        w.m_productImageChanged |= save.writtenFlags[i][2];
        if (w.hasUnsavedChanges())
            m_edited->append(&w);
    }
    for (const WarrantyPtr &w : save.inserted) {
        // An insert comes back only if the record is still held, and a removal only if it is still
        // out, so a remove or re-insert made during the write is not undone.
        if (m_warranties.contains(w) && !m_pendingInserts.contains(w))
            m_pendingInserts.append(w);
    }
    for (const WarrantyPtr &w : save.removed) {
        if (!m_warranties.contains(w) && !m_pendingRemovals.contains(w))
            m_pendingRemovals.append(w);
    }
    for (const Warranty *w : save.forced) {
        if (!m_forcedUpdates.contains(w))
            m_forcedUpdates.append(w);
    }
}

const std::optional<QString> &WarrantyRepository::journalRefusal() const
{
    return m_store->journalRefusal();
}

// Synchronous: takes, writes and finishes on the calling thread.
StoreResult<> WarrantyRepository::save()
{
    if (m_savingRefusal)
        return *m_savingRefusal;
    const PendingSave pending = takePendingChanges();
    return finish(pending, write(*m_store, pending));
}

void WarrantyRepository::saveInBackground(QObject *context, SaveDone done)
{
    const Asker asker{context, std::move(done)};
    if (m_savingRefusal) {
        QTimer::singleShot(0, this, [asker, refused = *m_savingRefusal] { asker.tell(refused); });
        return;
    }
    queueWrite(takePendingChanges(), [this, asker](const PendingSave &save, const SaveOutcome &outcome) {
        asker.tell(finish(save, outcome));
    });
}

void WarrantyRepository::queueWrite(PendingSave save, WriteDone then)
{
    // Shared, so the worker function and the answer read the same save without copying it.
    auto pending = std::make_shared<const PendingSave>(std::move(save));
    const int changes = int(pending->changes.size());
    // Counted before queuing, so writingChanged(true) is emitted before any answer can arrive.
    writeStarted(changes);
    // Even a save with nothing to write answers after the writes asked before it.
    m_store->inOrder<SaveOutcome>(
        this, [store = m_store.get(), pending] { return write(*store, *pending); },
        [this, pending, changes, then = std::move(then)](const SaveOutcome &outcome) {
            // Answered first: whoever waits for the writes to end hears of a refusal before.
            then(*pending, outcome);
            writeEnded(changes);
        });
}

void WarrantyRepository::holdWritesUntilStored(bool hold)
{
    m_store->holdWritesUntilStored(hold);
}

void WarrantyRepository::abandonWrites()
{
    m_abandoned = true;
    m_store->abandonWrites();
}

// writingChanged fires only when the first queued write starts and when the last one ends. Three
// overlapping writes give one true and one false.
void WarrantyRepository::writeStarted(int changes)
{
    m_changesQueued += changes;
    if (m_writesQueued++ == 0)
        emit writingChanged(true);
}

void WarrantyRepository::writeEnded(int changes)
{
    m_changesQueued -= changes;
    if (--m_writesQueued == 0)
        emit writingChanged(false);
}

// Synchronous. Already-loaded attachments answer success without reading, and a read failure is
// returned with the record left not loaded.
StoreResult<> WarrantyRepository::loadAttachments(const WarrantyPtr &warranty)
{
    if (warranty->m_attachmentsLoaded)
        return {};
    const StoreResult<StoredAttachments> attachments = m_store->fetchAttachments(warranty->idString());
    if (!attachments)
        return attachments.error();
    adoptAttachments(*warranty, *attachments);
    return {};
}

void WarrantyRepository::loadAttachmentsInBackground(const WarrantyPtr &warranty, QObject *context,
                                                     std::function<void(const StoreResult<> &)> done)
{
    std::optional<WarrantyStore::AttachmentRead> read;
    if (!warranty->m_attachmentsLoaded)
        read = m_store->attachmentReader(warranty->idString());
    // Here loadAttachments runs at once, while it is captured; only its answer waits for the event
    // loop.
    if (!read) {
        // Loaded already, or a store in memory: nothing to wait for, but the answer still comes
        // through the event loop, as it does from the background.
        QTimer::singleShot(0, context,
                           [done = std::move(done), loaded = loadAttachments(warranty)] { done(loaded); });
        return;
    }
    runInBackground<StoreResult<StoredAttachments>>(
        &m_backgroundReads, context, std::move(*read),
        [warranty, done = std::move(done)](const StoreResult<StoredAttachments> &attachments) {
            // A save or another read may have loaded them meanwhile.
            if (attachments && !warranty->m_attachmentsLoaded)
                adoptAttachments(*warranty, *attachments);
            done(attachments ? StoreResult<>() : StoreResult<>(attachments.error()));
        });
}

void WarrantyRepository::adoptAttachments(Warranty &warranty, const StoredAttachments &attachments)
{
    // Bytes assigned since the record was listed are newer than the stored ones.
    if (!warranty.m_receiptChanged)
        warranty.m_receiptImageData = attachments.receiptImageData;
    if (!warranty.m_productImageChanged)
        warranty.m_productImageData = attachments.productImageData;
    warranty.m_attachmentsLoaded = true;
}

// Coalesces requests: any number of inserts, removals or forced updates in one event-loop turn
// lead to a single background save on the next turn. A failed autosave is only logged; finish puts
// its changes back for the next save.
void WarrantyRepository::scheduleAutosave()
{
    if (m_autosaveScheduled)
        return;
    m_autosaveScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_autosaveScheduled = false;
        saveInBackground(this, [](const StoreResult<> &saved) {
            if (!saved)
                diagnostic(QStringLiteral("Warranty autosave failed: ") + saved.error().description());
        });
    });
}

void WarrantyRepository::placeInOrder(const WarrantyPtr &warranty)
{
    // Ahead of equal purchase moments, as the store lists the latest insert first.
    const qint64 purchase = warranty->purchaseDate().toMSecsSinceEpoch();
    // The list is ordered by purchase moment, descending, and the predicate holds for strictly
    // newer records, so the new record goes ahead of equal ones. With 300, 200, 200 and 100, a new
    // 200 lands at index 1.
    const auto at = std::partition_point(m_warranties.begin(), m_warranties.end(), [&](const WarrantyPtr &w) {
        return w->purchaseDate().toMSecsSinceEpoch() > purchase;
    });
    m_warranties.insert(at, warranty);
}

void WarrantyRepository::sortNewestFirst(WarrantyList &warranties)
{
    // Keys first: comparing QDateTime values converts both every time.
    std::vector<std::pair<qint64, WarrantyPtr>> keyed;
    keyed.reserve(std::size_t(warranties.size()));
    for (const WarrantyPtr &w : std::as_const(warranties))
        keyed.emplace_back(w->purchaseDate().toMSecsSinceEpoch(), w);
    const auto newerFirst = [](const auto &a, const auto &b) { return a.first > b.first; };
    // An already ordered list is left untouched. Otherwise the stable sort keeps records with
    // equal moments in their prior order.
    if (std::is_sorted(keyed.begin(), keyed.end(), newerFirst))
        return;
    std::stable_sort(keyed.begin(), keyed.end(), newerFirst);
    for (std::size_t i = 0; i < keyed.size(); ++i)
        warranties[qsizetype(i)] = std::move(keyed[i].second);
}

} // namespace kestrova
