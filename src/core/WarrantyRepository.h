#pragma once

#include "core/Warranty.h"
#include "platform/StoreFailure.h"

#include <QObject>

#include <memory>
#include <optional>

namespace kestrova {

class WarrantyStore;
struct StoredWarranty;

// The model context of the windows: the one set of Warranty objects of the process, over the
// store. Insert and remove take effect in warranties() at once and reach the store at the next
// save(), which writes every pending insert, removal and edited record in one transaction.
// Edits are made on the records themselves (their setters); save() finds them.
// Inserts and removals not saved by their caller are saved on the next turn of the event loop.
class WarrantyRepository : public QObject {
    Q_OBJECT

public:
    explicit WarrantyRepository(std::unique_ptr<WarrantyStore> store, QObject *parent = nullptr);
    ~WarrantyRepository() override;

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
    // Whether warranties() is the set the store holds: not while its records cannot be read,
    // nor while this context stands in for a store that did not open. What is published from
    // the set (summary, reminders) is left as it was otherwise.
    bool holdsTheStoredSet() const { return isReadable() && !m_savingRefusal; }

    // Every record, newest purchase first.
    const WarrantyList &warranties() const { return m_warranties; }
    WarrantyPtr find(const QUuid &id) const;

    void insert(const WarrantyPtr &warranty);
    // By value: the caller may pass a reference into warranties() itself.
    void remove(WarrantyPtr warranty);
    // Marks a record for the next save even when none of its setters ran.
    void update(const WarrantyPtr &warranty);
    bool hasChanges() const;
    // Writes all pending changes in one transaction; the failure when it fails, in which case
    // the changes stay pending. A store that could not be read is read again first, and
    // nothing is written while it still cannot be.
    [[nodiscard]] std::optional<StoreFailure> save();

    // Reads the record's attachment bytes from the store unless they are already there.
    [[nodiscard]] std::optional<StoreFailure> loadAttachments(const WarrantyPtr &warranty);

signals:
    // After every committed save that wrote something.
    void changed();
    // After a committed save that inserted or removed records (the set itself changed).
    void warrantySetChanged();

private:
    void load();
    bool readAgain();
    void scheduleAutosave();
    void sortNewestFirst();
    static WarrantyPtr fromStored(const StoredWarranty &row);
    static StoredWarranty toStored(const Warranty &warranty);

    std::unique_ptr<WarrantyStore> m_store;
    WarrantyList m_warranties;
    WarrantyList m_pendingInserts;
    WarrantyList m_pendingRemovals;
    QList<const Warranty *> m_forcedUpdates;
    std::optional<StoreFailure> m_loadFailure;
    std::optional<StoreFailure> m_savingRefusal;
    bool m_autosaveScheduled = false;
};

} // namespace kestrova
