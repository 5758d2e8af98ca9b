#include "core/StoreStartup.h"

namespace kestrova {

namespace {
const QString kStatusKey = QStringLiteral("persistenceStatus");
const QString kErrorKey = QStringLiteral("persistenceError");
void recordMemoryStatus(const QString &cloudError, const QString &localError,
                        const StoreStartup::WritePreference &writePreference)
{
    writePreference(kStatusKey, QStringLiteral("memory"));
    writePreference(kErrorKey, QStringLiteral("CloudKit: ") + cloudError + QStringLiteral("\nLocal: ") + localError);
}

} // namespace

StoreStartup::Outcome StoreStartup::openSharedStore(const OpenStore &openStore,
                                                    const WritePreference &writePreference)
{
    StoreOpening cloud = openStore(StoreConfiguration::cloudSynchronised);
    if (cloud.store) {
        writePreference(kStatusKey, QStringLiteral("icloud"));
        writePreference(kErrorKey, std::nullopt);
        return {std::move(cloud.store), {}};
    }
    StoreOpening local = openStore(StoreConfiguration::local);
    if (local.store) {
        writePreference(kStatusKey, QStringLiteral("local"));
        writePreference(kErrorKey, cloud.error);
        return {std::move(local.store), {}};
    }
    // The status and both reasons are stored before the last attempt, so they remain even
    // when it fails too.
    recordMemoryStatus(cloud.error, local.error, writePreference);
    StoreOpening memory = openStore(StoreConfiguration::inMemory);
    if (memory.store)
        return {std::move(memory.store), {}};
    return {nullptr, memory.error};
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
    return QString::fromUtf8("Vos garanties enregistrées n'ont pas pu être lues. Le fichier a été laissé intact : "
                             "rien n'y sera enregistré tant qu'il ne pourra pas être lu.\n\nDétails techniques :\n")
        + readError;
}

} // namespace kestrova
