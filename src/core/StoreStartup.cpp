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
    if (cloud) {
        writePreference(kStatusKey, QStringLiteral("icloud"));
        writePreference(kErrorKey, std::nullopt);
        return {std::move(*cloud), {}};
    }
    const QString &cloudError = cloud.error().description;
    StoreOpening local = openStore(StoreConfiguration::local);
    if (local) {
        writePreference(kStatusKey, QStringLiteral("local"));
        writePreference(kErrorKey, cloudError);
        return {std::move(*local), {}};
    }
    // The status and both reasons are stored before the last attempt, so they remain even
    // when it fails too.
    recordMemoryStatus(cloudError, local.error().description, writePreference);
    StoreOpening memory = openStore(StoreConfiguration::inMemory);
    if (memory)
        return {std::move(*memory), {}};
    return {nullptr, memory.error().description};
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
