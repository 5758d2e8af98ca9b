#pragma once

#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "platform/StoreConfiguration.h"

#include <QString>

#include <functional>
#include <optional>

namespace kestrova {

// Opens the one store of the process: synchronised with the cloud, else local on disk, else in
// memory, and records which one in "persistenceStatus" and why the others failed in
// "persistenceError". Plain logic over the two operations it is given.
class StoreStartup {
public:
    using OpenStore = std::function<Result<std::unique_ptr<WarrantyStore>>(StoreConfiguration)>;
    // Writes a preference; none removes the key.
    using WritePreference = std::function<void(const QString &key, const std::optional<QString> &value)>;

    // The store the chain opened, and why the attempts before it failed. The chain fails only
    // when not even the in-memory store could be opened: the process cannot go on.
    struct OpenedStore {
        std::unique_ptr<WarrantyStore> store;
        // Why the store on disk did not open, when the in-memory store stands in for it.
        QString diskError;
        // Why the synchronised store did not open.
        QString cloudError;
    };

    // An alert the window opens once it is shown.
    struct Notice {
        QString title;
        QString message;
    };

    static Result<OpenedStore> openSharedStore(const OpenStore &openStore,
                                               const WritePreference &writePreference);
    // The whole start-up: the chain, then the windows' context over the store it opened, its
    // records read before it returns. A context that stands in for the store on disk refuses
    // to save; one whose records cannot be read is recorded as the temporary store.
    static Result<std::unique_ptr<WarrantyRepository>> openRepository(const OpenStore &openStore,
                                                                      const WritePreference &writePreference);
    // The same with the records read on a thread of their own (the application's way): the
    // window shows at once. A failed read is recorded when it is known; `writePreference` must
    // stay usable until then.
    static Result<std::unique_ptr<WarrantyRepository>>
    openRepositoryLoadingInBackground(const OpenStore &openStore, const WritePreference &writePreference,
                                      const WarrantyRepository::InBackground &load);

    // The local store opened but its records could not be read (a damaged file): reported as
    // the store failures are, with the temporary store's status and both reasons, since
    // nothing of this session will be kept. `cloudError` is the first attempt's description.
    static void recordUnreadableStore(const QString &cloudError, const QString &readError,
                                      const WritePreference &writePreference);

    // What the user is told about such a store, and its title.
    static QString unreadableStoreTitle();
    static QString unreadableStoreMessage(const QString &readError);

    // What the window says at start-up about a store whose records cannot be read, one that
    // could not be opened at all, or one whose file system refused the write-ahead log; none
    // when the store is usable as it should be.
    static std::optional<Notice> startupNotice(const WarrantyRepository &repository);
    // Hands that notice to `tell` once it is known: at once, or when the records read in the
    // background have arrived (or failed to), unless `context` is gone by then.
    static void whenNoticeKnown(WarrantyRepository &repository, QObject *context,
                                std::function<void(const std::optional<Notice> &)> tell);
};

} // namespace kestrova
