#pragma once

#include "core/StoredWarranty.h"
#include "platform/Result.h"
#include "platform/SerialThread.h"
#include "platform/StoreConfiguration.h"
#include "platform/StoreFailure.h"

#include <QList>
#include <QSqlError>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kestrova {

class WarrantyStore;

// An open store, or why it could not be opened.
using StoreOpening = StoreResult<std::unique_ptr<WarrantyStore>>;

// The opening with its failure as the description the start-up chain records.
Result<std::unique_ptr<WarrantyStore>> describedOpening(StoreOpening opening);

// The warranties' SQLite database. A file that cannot be opened as a store of this version is
// left exactly as it is: opening reads before it writes anything.
// Its connection lives on a thread of its own, where every statement, lock wait and checkpoint
// runs: the calls below wait for that thread, and a window hands its writes to inOrder().
class WarrantyStore {
public:
    static constexpr int kSchemaVersion = 1;
    static constexpr const char *kFileName = "kestrova.sqlite";
    // How long a save or an opening waits for another program's lock on the file before it
    // fails: a large save of another instance or of the reminder delivery takes a second.
    static constexpr std::chrono::milliseconds kLockWait{5000};

    ~WarrantyStore();
    WarrantyStore(const WarrantyStore &) = delete;
    WarrantyStore &operator=(const WarrantyStore &) = delete;

    // The store file in `directory`, created with the directory (0700) and the file (0600) when
    // missing. `fileSystemLayer` names the SQLite layer the file is reached through, the usual
    // one when empty; tests name one without shared memory, as network file systems are.
    static StoreOpening openOnDisk(const QString &directory, std::chrono::milliseconds lockWait = kLockWait,
                                   const QString &fileSystemLayer = {});
    static StoreOpening openInMemory();
    // The real operation of the start-up chain: the per-user data directory for the local
    // configuration; there is no platform cloud synchronisation on this system.
    static StoreOpening open(StoreConfiguration configuration, const QString &directory);
    static QString defaultDirectory();

    bool isInMemory() const { return m_inMemory; }
    // Why the file keeps SQLite's rollback journal: its file system refused the write-ahead log,
    // or took it and failed to read it (it has no shared memory). The store still works, but reading and
    // writing it wait for each other. None when the log is in use.
    const std::optional<QString> &journalRefusal() const { return m_journalRefusal; }

    // All warranties, newest purchase first; attachment bytes are not read.
    // Fails only when the database cannot be read.
    StoreResult<QList<StoredWarranty>> fetchAll() const;
    // Closes and opens the file again, dropping what the connection had read: a file that
    // failed to read is then read afresh.
    StoreResult<> reopen();
    StoreResult<StoredAttachments> fetchAttachments(const QString &id) const;
    // The same read as a job for another thread, over a connection of its own; none for a
    // store in memory, which no other connection sees.
    using AttachmentRead = std::function<StoreResult<StoredAttachments>()>;
    std::optional<AttachmentRead> attachmentReader(const QString &id) const;
    // fetchAll() as such a job.
    using RowsRead = std::function<StoreResult<QList<StoredWarranty>>()>;
    std::optional<RowsRead> rowsReader() const;
    // Applies every change in one transaction; nothing is applied when one fails.
    StoreResult<> apply(const QList<StoreChange> &changes);
    // While on, a write waits for another program's lock for as long as it lasts, not only the
    // lock wait: a quit waits for what it was told is being saved. From any thread.
    void holdWritesUntilStored(bool hold) { m_holdWrites.store(hold); }
    // Every write not yet stored fails at once, the one waiting for a lock within a moment: the
    // person chose to quit without them. From any thread; for good.
    void abandonWrites() { m_abandoned.store(true); }

    // Runs `work` on the store's thread after everything asked before, and hands its result to
    // `done` on the receiver's thread; the calls above made inside `work` do not wait.
    template <typename Value>
    void inOrder(QObject *receiver, std::function<Value()> work, std::function<void(const Value &)> done)
    {
        m_thread->runInOrder<Value>(receiver, std::move(work), std::move(done));
    }

private:
    WarrantyStore(QString connectionName, QString databaseName, bool inMemory,
                  std::chrono::milliseconds lockWait);
    static StoreOpening openConnection(const QString &databaseName, bool inMemory,
                                       std::chrono::milliseconds lockWait,
                                       const QString &fileSystemLayer = {});
    StoreResult<> prepare();
    Result<int, QSqlError> readVersion();
    // Reads the file again with this connection alone, which needs no shared memory; on success
    // the journal is to be the rollback journal. `refused` is what is reported when it fails too.
    Result<int, QSqlError> readWithoutSharedMemory(const QSqlError &refused);
    // The write-ahead log where the file system allows it, the rollback journal otherwise.
    StoreResult<> chooseJournal();
    template <typename Value> Value onStoreThread(const std::function<Value()> &work) const
    {
        return m_thread->call<Value>(work);
    }
    StoreResult<> applyAll(const QList<StoreChange> &changes);
    StoreResult<> beginWriting();
    StoreResult<> setBusyTimeout(qint64 milliseconds);
    StoreResult<> applyOne(const StoreChange &change);
    StoreResult<> run(const QString &statement);
    QString fileName() const;

    QString m_connectionName;
    // Known here too: the connection itself may be reached from its own thread only.
    QString m_fileName;
    bool m_inMemory;
    // How long the connection waits for another program's lock.
    std::chrono::milliseconds m_lockWait;
    // Set while opening, on the store's thread, before the store is handed out.
    std::optional<QString> m_journalRefusal;
    std::atomic<bool> m_holdWrites = false;
    std::atomic<bool> m_abandoned = false;
    std::unique_ptr<SerialThread> m_thread;
};

} // namespace kestrova
