#pragma once

#include "platform/Result.h"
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

// Why a search gave no places.
enum class PlaceSearchFailure {
    // No answer came: no network, the service out of reach, or silent past its time-out.
    unreachable,
    // The service answered with an error status.
    serviceFailed,
    // The answer was larger than a search reads.
    tooLarge,
    // The answer does not read as places.
    unreadable,
};

// The places, nearest first, or why there are none.
using PlaceSearchResult = Result<MapPlaceList, PlaceSearchFailure>;

// Looks for places around a point.
class PlaceSearch {
public:
    using Callback = std::function<void(const PlaceSearchResult &)>;

    virtual ~PlaceSearch() = default;
    // Answers once, on the caller's thread, unless context is destroyed first.
    virtual void search(const PlaceSearchRequest &request, QObject *context, Callback done) = 0;
};

} // namespace kestrova
