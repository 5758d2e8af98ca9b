#pragma once

#include "platform/StoreConfiguration.h"
#include "platform/StoreFailure.h"
#include "platform/StoredWarranty.h"

#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace kestrova {

class WarrantyStore;

// Either an open store or the description of why it could not be opened (StoreFailure::description).
struct StoreOpening {
    std::unique_ptr<WarrantyStore> store;
    QString error;
};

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
    // Fails only when the database cannot be read; the failure is then in `failure`.
    QList<StoredWarranty> fetchAll(std::optional<StoreFailure> *failure = nullptr) const;
    // Closes and opens the file again, dropping what the connection had read: a file that
    // failed to read is then read afresh. False when it no longer opens.
    bool reopen();
    std::optional<StoredAttachments> fetchAttachments(const QString &id,
                                                      std::optional<StoreFailure> *failure = nullptr) const;
    // Applies every change in one transaction; nothing is applied when one fails.
    [[nodiscard]] std::optional<StoreFailure> apply(const QList<StoreChange> &changes);

private:
    explicit WarrantyStore(QString connectionName, bool inMemory);
    static StoreOpening openConnection(const QString &databaseName, bool inMemory,
                                       std::chrono::milliseconds lockWait);
    [[nodiscard]] std::optional<StoreFailure> prepare();
    [[nodiscard]] std::optional<StoreFailure> applyOne(const StoreChange &change);
    [[nodiscard]] std::optional<StoreFailure> run(const QString &statement);
    QString fileName() const;

    QString m_connectionName;
    bool m_inMemory;
};

} // namespace kestrova
