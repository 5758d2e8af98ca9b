#pragma once

#include <QString>

#include <optional>

namespace kestrova {

// Which store the start-up chain opened, as "persistenceStatus" keeps it.
enum class PersistenceStatus { icloud, local, memory };

// The stored value, read once: absent is the synchronised store, and anything but the two
// known values (compared exactly, case included) is the temporary store.
PersistenceStatus persistenceStatusFrom(const std::optional<QString> &stored);
QString rawValue(PersistenceStatus status);

} // namespace kestrova
