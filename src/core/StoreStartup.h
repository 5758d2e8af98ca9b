#pragma once

#include "platform/StoreConfiguration.h"
#include "platform/WarrantyStore.h"

#include <QString>

#include <functional>
#include <optional>

namespace kestrova {

class WarrantyRepository;

// Opens the one store of the process: synchronised with the cloud, else local on disk, else in
// memory, and records which one in "persistenceStatus" and why the others failed in
// "persistenceError". Plain logic over the two operations it is given.
class StoreStartup {
public:
    using OpenStore = std::function<StoreOpening(StoreConfiguration)>;
    // Writes a preference; none removes the key.
    using WritePreference = std::function<void(const QString &key, const std::optional<QString> &value)>;

    struct Outcome {
        std::unique_ptr<WarrantyStore> store;
        // Set when not even the in-memory store could be opened: the process cannot go on.
        QString fatalError;
        // Why the store on disk did not open, when the in-memory store stands in for it.
        QString diskError;
        // Why the synchronised store did not open.
        QString cloudError;
    };

    struct Start {
        std::unique_ptr<WarrantyRepository> repository;
        // Set when not even the in-memory store could be opened: the process cannot go on.
        QString fatalError;
    };

    // An alert the window opens once it is shown.
    struct Notice {
        QString title;
        QString message;
    };

    static Outcome openSharedStore(const OpenStore &openStore, const WritePreference &writePreference);
    // The whole start-up: the chain, then the windows' context over the store it opened. A
    // context that stands in for the store on disk refuses to save; one whose records cannot
    // be read is recorded as the temporary store.
    static Start openRepository(const OpenStore &openStore, const WritePreference &writePreference);

    // The local store opened but its records could not be read (a damaged file): reported as
    // the store failures are, with the temporary store's status and both reasons, since
    // nothing of this session will be kept. `cloudError` is the first attempt's description.
    static void recordUnreadableStore(const QString &cloudError, const QString &readError,
                                      const WritePreference &writePreference);

    // What the user is told about such a store, and its title.
    static QString unreadableStoreTitle();
    static QString unreadableStoreMessage(const QString &readError);

    // What the window says at start-up about a store whose records cannot be read or one that
    // could not be opened at all; none when the store is usable.
    static std::optional<Notice> startupNotice(const WarrantyRepository &repository);
};

} // namespace kestrova
