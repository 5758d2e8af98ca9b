#include "library/SyncStatus.h"

namespace kestrova {

SyncStatus SyncStatus::of(const QString &persistenceStatus)
{
    if (persistenceStatus == QLatin1String("icloud"))
        return {QStringLiteral("checkmark.circle.fill"), QStringLiteral("green"), QStringLiteral("Activé")};
    if (persistenceStatus == QLatin1String("local"))
        return {QStringLiteral("exclamationmark.circle.fill"), QStringLiteral("orange"), QStringLiteral("Stockage local")};
    return {QStringLiteral("xmark.circle.fill"), QStringLiteral("red"), QStringLiteral("Indisponible")};
}

} // namespace kestrova
