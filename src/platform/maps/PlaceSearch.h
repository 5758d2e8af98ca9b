#pragma once

#include "platform/maps/GeoCoordinate.h"
#include "platform/maps/MapPlace.h"
#include "platform/maps/OsmTag.h"

#include <functional>
#include <optional>

class QObject;

namespace kestrova {

struct PlaceSearchRequest {
    GeoCoordinate center;
    // Places carrying any one of these tags.
    QList<OsmTag> tags;
    double radiusMeters = 15000;
    int limit = 25;
};

// Looks for places around a point. The answer is the places, nearest first, or none when
// the search failed (unreachable service, refusal, time-out, an answer that does not read).
class PlaceSearch {
public:
    using Callback = std::function<void(std::optional<MapPlaceList>)>;

    virtual ~PlaceSearch() = default;
    // Answers once, on the caller's thread, unless context is destroyed first.
    virtual void search(const PlaceSearchRequest &request, QObject *context, Callback done) = 0;
};

} // namespace kestrova
