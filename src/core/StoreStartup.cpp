/*
 * Opens the store by trying three configurations in turn: synchronised with the cloud, local, then
 * in memory. Through the given preference writer it records which one is used and why the earlier
 * ones failed. The repository built over the opened store is told when it only stands in for the
 * disk. Once its records are loaded, a failed read is recorded as the in-memory status. The
 * start-up notice is then derived from the repository's load failure, saving refusal and journal
 * refusal, in that order of precedence.
 */
#include "core/StoreStartup.h"

#include "core/WarrantyRepository.h"
#include "platform/PersistenceStatus.h"

namespace kestrova {

namespace {
const QString kStatusKey = QStringLiteral("persistenceStatus");
const QString kErrorKey = QStringLiteral("persistenceError");
// Both reasons go into one value, the cloud reason on the first line and the local one on the
// second, each after its label.
void recordMemoryStatus(const QString &cloudError, const QString &localError,
                        const StoreStartup::WritePreference &writePreference)
{
    writePreference(kStatusKey, rawValue(PersistenceStatus::memory));
    writePreference(kErrorKey,
                    QStringLiteral("CloudKit: ") + cloudError + QStringLiteral("\nLocal: ") + localError);
}

} // namespace

Result<StoreStartup::OpenedStore> StoreStartup::openSharedStore(const OpenStore &openStore,
                                                                const WritePreference &writePreference)
{
    auto cloud = openStore(StoreConfiguration::cloudSynchronised);
    if (cloud) {
        writePreference(kStatusKey, rawValue(PersistenceStatus::icloud));
        // The error key is removed on success, so a reason left by an earlier launch does not
        // remain.
        writePreference(kErrorKey, std::nullopt);
        return OpenedStore{std::move(*cloud), {}, {}};
    }
    const QString cloudError = cloud.error().description;
    auto local = openStore(StoreConfiguration::local);
    if (local) {
        writePreference(kStatusKey, rawValue(PersistenceStatus::local));
        // The cloud reason is kept as the error. There is no disk error, since the local store did
        // open.
        writePreference(kErrorKey, cloudError);
        return OpenedStore{std::move(*local), {}, cloudError};
    }
    // The status and both reasons are stored before the last attempt, so they remain even
    // when it fails too.
    recordMemoryStatus(cloudError, local.error().description, writePreference);
    auto memory = openStore(StoreConfiguration::inMemory);
    // The chain fails only here, with the in-memory store's error; the memory status recorded just
    // above stays.
    if (!memory)
        return memory.error();
    // diskError is set only on this path, and a non-empty diskError is what makes the repository
    // refuse saving.
    return OpenedStore{std::move(*memory), local.error().description, cloudError};
}

namespace {

// The chain, then the context made by `makeRepository` over the store it opened.
Result<std::unique_ptr<WarrantyRepository>> openWith(
    const StoreStartup::OpenStore &openStore, const StoreStartup::WritePreference &writePreference,
    const std::function<std::unique_ptr<WarrantyRepository>(std::unique_ptr<WarrantyStore>)> &makeRepository)
{
    Result<StoreStartup::OpenedStore> opened = StoreStartup::openSharedStore(openStore, writePreference);
    if (!opened)
        return opened.error();
    auto repository = makeRepository(std::move(opened->store));
    if (!opened->diskError.isEmpty())
        repository->refuseSavingSinceOpeningFailed(opened->diskError);
    // Captures the raw pointer, because the unique_ptr goes to the caller. The repository is also
    // the context given to whenLoaded, so the callback is tied to its lifetime.
    const auto recordFailedRead = [cloudError = opened->cloudError, writePreference,
                                   repository = repository.get()] {
        // A load failure overwrites the cloud or local status written by the chain with the
        // in-memory status and both reasons.
        if (const auto &failure = repository->loadFailure())
            StoreStartup::recordUnreadableStore(cloudError, failure->description(), writePreference);
    };
    repository->whenLoaded(repository.get(), recordFailedRead);
    return repository;
}

} // namespace

Result<std::unique_ptr<WarrantyRepository>>
StoreStartup::openRepository(const OpenStore &openStore, const WritePreference &writePreference)
{
    return openWith(openStore, writePreference, [](std::unique_ptr<WarrantyStore> store) {
        return std::make_unique<WarrantyRepository>(std::move(store));
    });
}

Result<std::unique_ptr<WarrantyRepository>>
StoreStartup::openRepositoryLoadingInBackground(const OpenStore &openStore,
                                                const WritePreference &writePreference,
                                                const WarrantyRepository::InBackground &load)
{
    // `load` is captured by reference; this is sound only because openWith calls the factory
    // before returning.
    return openWith(openStore, writePreference, [&load](std::unique_ptr<WarrantyStore> store) {
        return std::make_unique<WarrantyRepository>(std::move(store), load);
    });
}

void StoreStartup::recordUnreadableStore(const QString &cloudError, const QString &readError,
                                         const WritePreference &writePreference)
{
    // Shares the memory-status record with the chain's last step, so a store opened but unreadable
    // reads the same in the preferences as one that failed to open.
    recordMemoryStatus(cloudError, readError, writePreference);
}

QString StoreStartup::unreadableStoreTitle()
{
    return QString::fromUtf8("Données illisibles");
}

QString StoreStartup::unreadableStoreMessage(const QString &readError)
{
    return QString::fromUtf8(
               "Vos garanties enregistrées n'ont pas pu être lues. Le fichier a été laissé intact : "
               "rien n'y sera enregistré tant qu'il ne pourra pas être lu.\n\nDétails techniques :\n") +
           readError;
}

std::optional<StoreStartup::Notice> StoreStartup::startupNotice(const WarrantyRepository &repository)
{
    // An unreadable store takes precedence over a refused save, which takes precedence over a
    // refused journal; only the first one present becomes the notice.
    if (const auto &failure = repository.loadFailure())
        return Notice{unreadableStoreTitle(), unreadableStoreMessage(failure->description())};
    if (const auto &refusal = repository.savingRefusal()) {
        return Notice{QString::fromUtf8("Données inaccessibles"),
                      QString::fromUtf8("Le fichier de vos garanties n'a pas pu être ouvert. Il a été laissé "
                                        "intact : Kestrova s'ouvre sans vos garanties et n'enregistrera rien "
                                        "avant d'être relancé avec un fichier qu'il peut ouvrir.\n\n"
                                        "Détails techniques :\n") +
                          refusal->technicalCause()};
    }
    if (const auto &journal = repository.journalRefusal()) {
        return Notice{
            QString::fromUtf8("Enregistrement plus lent"),
            QString::fromUtf8("Le dossier de vos garanties ne permet pas le journal d'écriture "
                              "anticipée de leur fichier. Vos garanties sont enregistrées comme "
                              "d'habitude, mais leur lecture et leur enregistrement s'attendent l'un "
                              "l'autre : Kestrova peut être plus lent à enregistrer, surtout quand un "
                              "autre programme lit ce fichier.\n\nDétails techniques :\n") +
                *journal};
    }
    return std::nullopt;
}

void StoreStartup::whenNoticeKnown(WarrantyRepository &repository, QObject *context,
                                   std::function<void(const std::optional<Notice> &)> tell)
{
    // The repository is captured by reference, so it must outlive the callback unless `context`
    // ends first.
    repository.whenLoaded(context,
                          [&repository, tell = std::move(tell)] { tell(startupNotice(repository)); });
}

} // namespace kestrova
