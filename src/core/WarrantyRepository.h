#pragma once

#include "core/RefusedChange.h"
#include "core/StoredWarranty.h"
#include "core/Warranty.h"
#include "platform/Result.h"
#include "platform/StoreFailure.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <QTimeZone>

#include <array>
#include <functional>
#include <vector>

#include <memory>

namespace kestrova {

class WarrantyStore;

// The model context of the windows: the one set of Warranty objects of the process, over the
// store. Insert and remove take effect in warranties() at once and reach the store at the next
// save(), which writes every pending insert, removal and edited record in one transaction.
// Edits are made on the records themselves (their setters); save() finds them.
// Inserts and removals not saved by their caller are saved on the next turn of the event loop.
// The windows change records through the calls "in background" below instead: each is written on
// its own, and the outcome is the repository's, whether or not the one that asked is still there.
class WarrantyRepository : public QObject {
    Q_OBJECT

public:
    // Reads the stored records before it returns.
    explicit WarrantyRepository(std::unique_ptr<WarrantyStore> store, QObject *parent = nullptr);
    // Reads them on another thread, so that a window can show at once: until storedSetLoaded(),
    // warranties() holds only what is inserted meanwhile. The records arrive with their calendar
    // arithmetic done for `zone`, the windows' time zone.
    struct InBackground {
        QTimeZone zone;
        // Where the read runs: threads of the context's own when none.
        QThreadPool *pool = nullptr;
    };
    WarrantyRepository(std::unique_ptr<WarrantyStore> store, const InBackground &background,
                       QObject *parent = nullptr);
    ~WarrantyRepository() override;

    // The stored records are still being read.
    bool isLoading() const { return m_loading; }
    // Runs `then` from the event loop once the stored records are known (read or failed),
    // never from inside this call, unless `context` is gone by then.
    void whenLoaded(QObject *context, std::function<void()> then);

    bool isInMemory() const;
    // Why the stored records could not be read, if they could not. The store is then left
    // untouched: save() refuses until a new attempt reads it.
    const std::optional<StoreFailure> &loadFailure() const { return m_loadFailure; }
    bool isReadable() const { return !m_loadFailure; }

    // The store on disk could not be opened at start-up (`why` is its description) and this
    // context stands in for it: save() refuses, so that nothing added here is lost at exit
    // unknown to the user.
    void refuseSavingSinceOpeningFailed(const QString &why);
    const std::optional<StoreFailure> &savingRefusal() const { return m_savingRefusal; }
    // Why the store keeps the rollback journal instead of the write-ahead log; none when it has
    // the log.
    const std::optional<QString> &journalRefusal() const;
    // Whether warranties() is the set the store holds: not while its records are being read or
    // cannot be read, nor while this context stands in for a store that did not open. What is
    // published from the set (summary, reminders) is left as it was otherwise.
    bool holdsTheStoredSet() const { return !m_loading && isReadable() && !m_savingRefusal; }

    // Every record, newest purchase first.
    const WarrantyList &warranties() const { return m_warranties; }
    WarrantyPtr find(const QUuid &id) const;

    void insert(const WarrantyPtr &warranty);
    // By value: the caller may pass a reference into warranties() itself.
    void remove(WarrantyPtr warranty);
    // Removes the record and saves at once. When the store refuses, the record is back in
    // warranties() and no removal of it stays pending: the windows keep showing what is stored.
    StoreResult<> removeAndSave(const WarrantyPtr &warranty);
    // The same with the write on the store's thread: the record leaves warranties() at once and
    // comes back if the store refuses; `done` gets the outcome from the event loop, unless
    // `context` is gone by then: changeRefused() then says it.
    using SaveDone = std::function<void(const StoreResult<> &)>;
    void removeInBackground(const WarrantyPtr &warranty, QObject *context, SaveDone done);
    // New records, written in one transaction of their own after the writes asked before. They
    // join warranties() once the store holds them; refused, nothing of them stays, listed or
    // pending. `done` hears the outcome as removeInBackground's does.
    void insertInBackground(const WarrantyList &warranties, QObject *context, SaveDone done);
    // The listed `warranty` with the values of `edited`, a copy of it changed through its setters,
    // written the same way. The record takes the values once the store holds them, and keeps
    // those it had when the store refuses.
    void editInBackground(const WarrantyPtr &warranty, const Warranty &edited, QObject *context,
                          SaveDone done);
    // Marks a record for the next save even when none of its setters ran.
    void update(const WarrantyPtr &warranty);
    bool hasChanges() const;
    // Writes all pending changes in one transaction; when it fails the changes stay pending.
    // A store that could not be read is read again first, and nothing is written while it
    // still cannot be.
    // Waits for the store's thread: for tools and tests, the windows use saveInBackground().
    StoreResult<> save();
    // save() with the write queued on the store's thread after those asked for before: the
    // interface thread never waits for the disk nor for another program's lock. The changes
    // are taken at once; `done` gets the outcome as removeInBackground's does.
    void saveInBackground(QObject *context, SaveDone done);
    // A write is queued or under way on the store's thread; a window that sees it last says why
    // (another program's lock, a slow disk).
    bool isWriting() const { return m_writesQueued > 0; }
    // How many records the queued writes change.
    int unsavedChangeCount() const { return m_changesQueued; }
    // While on, writes wait for another program's lock as long as it lasts: a quit waits for them.
    void holdWritesUntilStored(bool hold);
    // The writes not yet stored are given up at once, and their refusals are not said: the person
    // chose to quit without them.
    void abandonWrites();

    // What a committed save changed: records written (copies are safe to take on this thread)
    // and the identifiers removed.
    struct Commit {
        WarrantyList written;
        QList<QUuid> removed;
    };

    // The whole set as the store listed it when it was read, and what made warranties() differ
    // from those rows then: the records held here win over their rows, the removed ones are
    // gone. A reader on another thread makes its own records from the rows (recordsOf), so that
    // this thread copies only the held ones, not every record.
    struct ReadSet {
        QList<StoredWarranty> rows;
        WarrantyList held;
        QSet<QUuid> removed;
    };
    // New records with the rows' fields, attachments unloaded; safe on any thread.
    static WarrantyList recordsOf(const QList<StoredWarranty> &rows);

    // Reads the record's attachment bytes from the store unless they are already there.
    StoreResult<> loadAttachments(const WarrantyPtr &warranty);
    // The same, with the read away from this thread: the bytes reach the record on this thread,
    // then `done` gets the outcome from the event loop, never from inside this call, unless
    // `context` is gone by then.
    void loadAttachmentsInBackground(const WarrantyPtr &warranty, QObject *context,
                                     std::function<void(const StoreResult<> &)> done);

signals:
    // After every committed save that wrote something; committed() just before it.
    void committed(const kestrova::WarrantyRepository::Commit &commit);
    void changed();
    // After a committed save that inserted or removed records (the set itself changed).
    void warrantySetChanged();
    // The records read in the background have joined warranties(), or loadFailure() says why
    // they could not be read.
    void storedSetLoaded();
    // The stored set was read, at start-up or again after a failure; just before
    // storedSetLoaded() or committed().
    void storedSetRead(const kestrova::WarrantyRepository::ReadSet &read);
    // isWriting() changed.
    void writingChanged(bool writing);
    // A change asked for in the background was refused; undone already.
    void changeRefused(const kestrova::RefusedChange &refusal);

private:
    // A save taken from the pending changes, with what puts them back when the store refuses.
    struct PendingSave {
        QList<StoreChange> changes;
        WarrantyList written;
        QList<std::array<bool, 3>> writtenFlags;
        WarrantyList inserted;
        WarrantyList removed;
        QList<const Warranty *> forced;
        bool unread = false;
    };
    // The rows a read of the store listed, and the records made from them.
    struct Read {
        QList<StoredWarranty> rows;
        WarrantyList records;
    };
    // What the store's thread did with one: the records read again when the store had been
    // unreadable.
    struct SaveOutcome {
        StoreResult<> applied;
        std::optional<StoreResult<Read>> readAgain;
    };
    // Who asked for a write, heard only while it is there.
    struct Asker {
        QPointer<QObject> context;
        SaveDone done;
        // Whether the asker heard it.
        bool tell(const StoreResult<> &saved) const;
    };
    PendingSave takePendingChanges();
    // Queues `save` on the store's thread and hands what became of it to `then`, whoever asked.
    using WriteDone = std::function<void(const PendingSave &save, const SaveOutcome &outcome)>;
    void queueWrite(PendingSave save, WriteDone then);
    // A change asked for in the background: `adopt` makes it in the context once stored; refused,
    // it is said.
    void writeAsked(PendingSave save, RefusedChange::Kind kind, const WarrantyList &warranties,
                    const Asker &asker, std::function<void()> adopt);
    void adoptReadAgain(const SaveOutcome &outcome);
    void announce(const Commit &commit, bool setChanged);
    void adoptInserted(const WarrantyList &warranties);
    void adoptEdit(const WarrantyPtr &warranty, const Warranty &edited);
    void refuse(RefusedChange::Kind kind, const WarrantyList &warranties, const StoreFailure &failure,
                const Asker &asker);
    std::vector<qsizetype> positionsToWrite();
    // The records note their edits here from now on.
    void noteEditsOf(const WarrantyList &warranties) const;
    // Runs on the store's thread.
    static SaveOutcome write(WarrantyStore &store, const PendingSave &save);
    StoreResult<> finish(const PendingSave &save, const SaveOutcome &outcome);
    void putBack(const PendingSave &save);
    void placeInOrder(const WarrantyPtr &warranty);
    // Undoes remove() of a record whose removal the store refused.
    struct Removal {
        WarrantyPtr warranty;
        bool wasInserted;
        bool wasForced;
        bool wasRemovedWhileLoading;
    };
    Removal removeForSave(const WarrantyPtr &warranty);
    void undoRemoval(const Removal &removal);
    void writeStarted(int changes);
    void writeEnded(int changes);
    void load();
    void loadInBackground(const InBackground &background);
    void adoptLoaded(const StoreResult<Read> &loaded);
    void readFailed(const StoreFailure &failure);
    // Joins records read from the store to those held here; a record held here, or removed
    // from here while the store was read, wins over its stored row.
    void mergeStored(const Read &read);
    WarrantyList merged(const WarrantyList &stored) const;
    void scheduleAutosave();
    static void sortNewestFirst(WarrantyList &warranties);
    static WarrantyPtr fromStored(const StoredWarranty &row);
    static StoredWarranty toStored(const Warranty &warranty);
    static void adoptAttachments(Warranty &warranty, const StoredAttachments &attachments);

    std::unique_ptr<WarrantyStore> m_store;
    WarrantyList m_warranties;
    WarrantyList m_pendingInserts;
    WarrantyList m_pendingRemovals;
    QList<const Warranty *> m_forcedUpdates;
    std::shared_ptr<EditedRecords> m_edited = std::make_shared<EditedRecords>();
    std::optional<StoreFailure> m_loadFailure;
    std::optional<StoreFailure> m_savingRefusal;
    bool m_autosaveScheduled = false;
    int m_writesQueued = 0;
    int m_changesQueued = 0;
    bool m_abandoned = false;
    bool m_loading = false;
    QSet<QUuid> m_removedWhileLoading;
    // Declared last, so that its running reads are waited for before anything else goes.
    QThreadPool m_backgroundReads;
};

} // namespace kestrova
