#pragma once

#include "core/StoredWarranty.h"
#include "platform/Result.h"
#include "platform/StoreConfiguration.h"
#include "platform/StoreFailure.h"

#include <QList>
#include <QString>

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
    // missing.
    static StoreOpening openOnDisk(const QString &directory, std::chrono::milliseconds lockWait = kLockWait);
    static StoreOpening openInMemory();
    // The real operation of the start-up chain: the per-user data directory for the local
    // configuration; there is no platform cloud synchronisation on this system.
    static StoreOpening open(StoreConfiguration configuration, const QString &directory);
    static QString defaultDirectory();

    bool isInMemory() const { return m_inMemory; }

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

private:
    explicit WarrantyStore(QString connectionName, bool inMemory);
    static StoreOpening openConnection(const QString &databaseName, bool inMemory,
                                       std::chrono::milliseconds lockWait);
    StoreResult<> prepare();
    StoreResult<> applyOne(const StoreChange &change);
    StoreResult<> run(const QString &statement);
    QString fileName() const;

    QString m_connectionName;
    bool m_inMemory;
};

} // namespace kestrova
