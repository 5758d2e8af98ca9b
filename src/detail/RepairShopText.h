#pragma once

#include "platform/maps/MapPlace.h"

#include <optional>

namespace kestrova {

// How a found repair shop reads on the map and in the list.
class RepairShopText {
public:
    // The place's name, or "Réparateur" when it has none.
    static QString title(const MapPlace &place);
    // Street and town, each when known, joined by ", "; none when neither is.
    static std::optional<QString> formattedAddress(const MapPlace &place);
};

} // namespace kestrova
