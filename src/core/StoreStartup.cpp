#include "core/StoreStartup.h"

#include "core/WarrantyRepository.h"
#include "platform/PersistenceStatus.h"

namespace kestrova {

namespace {
const QString kStatusKey = QStringLiteral("persistenceStatus");
const QString kErrorKey = QStringLiteral("persistenceError");
void recordMemoryStatus(const QString &cloudError, const QString &localError,
                        const StoreStartup::WritePreference &writePreference)
{
    writePreference(kStatusKey, rawValue(PersistenceStatus::memory));
    writePreference(kErrorKey,
                    QStringLiteral("CloudKit: ") + cloudError + QStringLiteral("\nLocal: ") + localError);
}

} // namespace

StoreStartup::Outcome StoreStartup::openSharedStore(const OpenStore &openStore,
                                                    const WritePreference &writePreference)
{
    auto cloud = openStore(StoreConfiguration::cloudSynchronised);
    if (cloud) {
        writePreference(kStatusKey, rawValue(PersistenceStatus::icloud));
        writePreference(kErrorKey, std::nullopt);
        return {std::move(*cloud), {}, {}, {}};
    }
    const QString cloudError = cloud.error().description;
    auto local = openStore(StoreConfiguration::local);
    if (local) {
        writePreference(kStatusKey, rawValue(PersistenceStatus::local));
        writePreference(kErrorKey, cloudError);
        return {std::move(*local), {}, {}, cloudError};
    }
    // The status and both reasons are stored before the last attempt, so they remain even
    // when it fails too.
    recordMemoryStatus(cloudError, local.error().description, writePreference);
    auto memory = openStore(StoreConfiguration::inMemory);
    const QString &localError = local.error().description;
    if (memory)
        return {std::move(*memory), {}, localError, cloudError};
    return {nullptr, memory.error().description, localError, cloudError};
}

StoreStartup::Start StoreStartup::openRepository(const OpenStore &openStore,
                                                 const WritePreference &writePreference)
{
    Outcome outcome = openSharedStore(openStore, writePreference);
    if (!outcome.store)
        return {nullptr, outcome.fatalError};
    auto repository = std::make_unique<WarrantyRepository>(std::move(outcome.store));
    if (!outcome.diskError.isEmpty())
        repository->refuseSavingSinceOpeningFailed(outcome.diskError);
    if (const auto &failure = repository->loadFailure())
        recordUnreadableStore(outcome.cloudError, failure->description(), writePreference);
    return {std::move(repository), {}};
}

void StoreStartup::recordUnreadableStore(const QString &cloudError, const QString &readError,
                                         const WritePreference &writePreference)
{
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
    return std::nullopt;
}

} // namespace kestrova
