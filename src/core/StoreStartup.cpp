#include "core/StoreStartup.h"

namespace kestrova {

namespace {
const QString kStatusKey = QStringLiteral("persistenceStatus");
const QString kErrorKey = QStringLiteral("persistenceError");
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
    writePreference(kStatusKey, QStringLiteral("memory"));
    writePreference(kErrorKey,
                    QStringLiteral("CloudKit: ") + cloud.error + QStringLiteral("\nLocal: ") + local.error);
    StoreOpening memory = openStore(StoreConfiguration::inMemory);
    if (memory.store)
        return {std::move(memory.store), {}};
    return {nullptr, memory.error};
}

} // namespace kestrova
