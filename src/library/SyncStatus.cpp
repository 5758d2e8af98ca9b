/*
 * Maps each persistence status to a symbol name, a standard colour name and a label for the
 * settings row; memory, and any value outside the enum, reach the last return.
 */
#include "library/SyncStatus.h"

namespace kestrova {

SyncStatus SyncStatus::of(PersistenceStatus persistenceStatus)
{
    switch (persistenceStatus) {
    case PersistenceStatus::icloud:
        return {QStringLiteral("checkmark.circle.fill"), QStringLiteral("green"), QStringLiteral("Activé")};
    case PersistenceStatus::local:
        return {QStringLiteral("exclamationmark.circle.fill"), QStringLiteral("orange"),
                QStringLiteral("Stockage local")};
    case PersistenceStatus::memory:
        break;
    }
    return {QStringLiteral("xmark.circle.fill"), QStringLiteral("red"), QStringLiteral("Indisponible")};
}

} // namespace kestrova
