#pragma once

#include "platform/maps/GeoCoordinate.h"

#include <QList>
#include <QString>

#include <optional>

namespace kestrova {

// One place found by a search: what a map marker and a list row need of it.
struct MapPlace {
    std::optional<QString> name;
    GeoCoordinate coordinate;
    // Street with its house number, as written on an envelope.
    std::optional<QString> thoroughfare;
    // Town or city.
    std::optional<QString> locality;

    bool operator==(const MapPlace &) const = default;
};

using MapPlaceList = QList<MapPlace>;

} // namespace kestrova
