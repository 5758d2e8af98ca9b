#pragma once

#include "platform/maps/PlaceSearch.h"

#include <QByteArray>
#include <QString>

namespace kestrova {

// The Overpass QL text of a place search and the reading of its JSON answer.
class OverpassQuery {
public:
    static QString build(const PlaceSearchRequest &request);
    // Places with a position, nearest to the request's centre first, at most its limit; none
    // when the text is not an Overpass answer or the server reports an error in it.
    static std::optional<MapPlaceList> parse(const QByteArray &json, const PlaceSearchRequest &request);
    // Great-circle distance in metres.
    static double distance(const GeoCoordinate &a, const GeoCoordinate &b);
};

} // namespace kestrova
