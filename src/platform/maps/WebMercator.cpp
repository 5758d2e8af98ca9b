/*
 * Converts between latitude and longitude and world pixels of the square map at a zoom level;
 * project and unproject are inverses within the clamped latitude range.
 */
#include "platform/maps/WebMercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrova {

double WebMercator::worldSize(int zoom)
{
    // 256 × 2^zoom: 256 pixels at zoom 0, 2048 at zoom 3.
    return std::ldexp(double(tileSize), zoom);
}

QPointF WebMercator::project(const GeoCoordinate &coordinate, int zoom)
{
    const double size = worldSize(zoom);
    // Clamping to maxLatitude keeps y between 0 and the world size; latitude 0, longitude 0 lands
    // at the world's centre.
    const double latitude =
        std::clamp(coordinate.latitude, -maxLatitude, maxLatitude) * std::numbers::pi / 180;
    const double x = (coordinate.longitude + 180) / 360 * size;
    const double y =
        (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / std::numbers::pi) / 2 * size;
    return {x, y};
}

GeoCoordinate WebMercator::unproject(const QPointF &point, int zoom)
{
    const double size = worldSize(zoom);
    const double longitude = point.x() / size * 360 - 180;
    const double n = std::numbers::pi * (1 - 2 * point.y() / size);
    const double latitude = std::atan(std::sinh(n)) * 180 / std::numbers::pi;
    return {latitude, longitude};
}

} // namespace kestrova
