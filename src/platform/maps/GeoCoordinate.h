#pragma once

namespace kestrova {

// A point on the Earth in degrees (WGS 84), as maps and place searches give it.
struct GeoCoordinate {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GeoCoordinate &) const = default;
};

} // namespace kestrova
