#include "library/StorageStatus.h"

#include <utility>

namespace kestrova {

StorageStatus::StorageStatus(QString persistenceStatus, QString persistenceError)
    : m_status(std::move(persistenceStatus)), m_error(std::move(persistenceError))
{
}

// Exact, case-sensitive: anything but the two known values is the temporary store.
StorageStatus::Kind StorageStatus::kind() const
{
    if (m_status == QLatin1String("icloud"))
        return Kind::Cloud;
    if (m_status == QLatin1String("local"))
        return Kind::Local;
    return Kind::Memory;
}

NamedColor StorageStatus::color() const
{
    switch (kind()) {
    case Kind::Cloud:
        return NamedColor::StatusActive;
    case Kind::Local:
        return NamedColor::StatusWarning;
    case Kind::Memory:
        break;
    }
    return NamedColor::StatusExpired;
}

QString StorageStatus::caption() const
{
    switch (kind()) {
    case Kind::Cloud:
        return QStringLiteral("iCloud");
    case Kind::Local:
        return QStringLiteral("Local");
    case Kind::Memory:
        break;
    }
    return QStringLiteral("Mémoire");
}

QString StorageStatus::title() const
{
    switch (kind()) {
    case Kind::Cloud:
        return QStringLiteral("Synchronisation iCloud");
    case Kind::Local:
        return QStringLiteral("Stockage local");
    case Kind::Memory:
        break;
    }
    return QStringLiteral("Mode mémoire");
}

QString StorageStatus::message() const
{
    QString base;
    switch (kind()) {
    case Kind::Cloud:
        // A leftover error of an earlier run says nothing about the synchronised store.
        return QStringLiteral("Vos données sont enregistrées sur cet appareil et synchronisées par iCloud.");
    case Kind::Local:
        base = QStringLiteral("Vos données sont enregistrées sur cet appareil. "
                              "La synchronisation iCloud n'est pas encore disponible.");
        break;
    case Kind::Memory:
        base = QStringLiteral("Mode temporaire : vos données seront perdues au prochain lancement de l'app.");
        break;
    }
    if (m_error.isEmpty())
        return base;
    return base + QStringLiteral("\n\nDétails techniques :\n") + m_error;
}

} // namespace kestrova
