/*
 * Converts between PersistenceStatus and the text kept under "persistenceStatus", one direction
 * per function.
 */
#include "platform/PersistenceStatus.h"

namespace kestrova {

PersistenceStatus persistenceStatusFrom(const std::optional<QString> &stored)
{
    if (!stored || *stored == QLatin1String("icloud"))
        return PersistenceStatus::icloud;
    if (*stored == QLatin1String("local"))
        return PersistenceStatus::local;
    return PersistenceStatus::memory;
}

QString rawValue(PersistenceStatus status)
{
    switch (status) {
    case PersistenceStatus::icloud:
        return QStringLiteral("icloud");
    case PersistenceStatus::local:
        return QStringLiteral("local");
    case PersistenceStatus::memory:
        // The memory case leaves the switch and falls to the final return, so every path returns a
        // value.
        break;
    }
    return QStringLiteral("memory");
}

} // namespace kestrova
