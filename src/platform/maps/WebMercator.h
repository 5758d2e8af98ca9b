#pragma once

#include "platform/maps/GeoCoordinate.h"

#include <QPointF>

namespace kestrova {

// The projection of web map tiles: at zoom z the world is a square of 256 × 2^z pixels, x
// growing eastwards from longitude −180°, y southwards from latitude +85.0511°.
class WebMercator {
public:
    static constexpr int tileSize = 256;
    // Where the square world ends; tiles hold nothing nearer the poles.
    static constexpr double maxLatitude = 85.0511287798066;

    static double worldSize(int zoom);
    static QPointF project(const GeoCoordinate &coordinate, int zoom);
    static GeoCoordinate unproject(const QPointF &point, int zoom);
};

} // namespace kestrova
