/*
 * Turns a persistence status and an error text into what the storage chip shows: a colour, a short
 * caption, an alert title and an alert message. Each method switches over the three statuses; the
 * memory case breaks out of the switch so the return after it serves that case, and also any value
 * outside the enum.
 */
#include "library/StorageStatus.h"

#include <utility>

namespace kestrova {

StorageStatus::StorageStatus(PersistenceStatus persistenceStatus, QString persistenceError)
    : m_status(persistenceStatus)
    , m_error(std::move(persistenceError))
{
}

// The status whose caption is "Cet appareil" is active, local is a warning, memory is expired.
NamedColor StorageStatus::color() const
{
    switch (m_status) {
    case PersistenceStatus::icloud:
        return NamedColor::StatusActive;
    case PersistenceStatus::local:
        return NamedColor::StatusWarning;
    case PersistenceStatus::memory:
        break;
    }
    return NamedColor::StatusExpired;
}

QString StorageStatus::caption() const
{
    switch (m_status) {
    case PersistenceStatus::icloud:
        return QStringLiteral("Cet appareil");
    case PersistenceStatus::local:
        return QStringLiteral("Local");
    case PersistenceStatus::memory:
        break;
    }
    return QStringLiteral("Mémoire");
}

QString StorageStatus::title() const
{
    switch (m_status) {
    case PersistenceStatus::icloud:
        return QStringLiteral("Stockage sur cet appareil");
    case PersistenceStatus::local:
        return QStringLiteral("Stockage local");
    case PersistenceStatus::memory:
        break;
    }
    return QStringLiteral("Mode mémoire");
}

// The first status returns its sentence at once, so any error text is appended only for local and
// memory.
QString StorageStatus::message() const
{
    QString base;
    switch (m_status) {
    case PersistenceStatus::icloud:
        // A leftover error of an earlier run says nothing about the store opened at the first try.
        return QStringLiteral("Vos données sont enregistrées sur cet appareil.");
    case PersistenceStatus::local:
        base = QStringLiteral("Vos données sont enregistrées sur cet appareil. "
                              "La synchronisation en ligne n'est pas disponible.");
        break;
    case PersistenceStatus::memory:
        // Nothing is kept in memory: what would be added is refused, and the file stays as it was.
        base =
            QStringLiteral("Mode temporaire : le fichier de vos garanties n'a pas pu être ouvert. Il reste "
                           "intact, mais rien ne sera enregistré tant que Kestrova ne pourra pas l'ouvrir.");
        break;
    }
    // An empty error text leaves the message as the base sentence alone, with no details heading.
    if (m_error.isEmpty())
        return base;
    return base + QStringLiteral("\n\nDétails techniques :\n") + m_error;
}

} // namespace kestrova
