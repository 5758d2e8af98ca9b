#pragma once

#include "platform/maps/GeoCoordinate.h"
#include "platform/maps/TileKey.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>

namespace kestrova {

// What part of the world a map view shows: its size in pixels, a whole zoom level and the
// world point at its centre. Knows which tiles cover it and where a coordinate falls on it.
class MapViewport {
public:
    static constexpr int minZoom = 1;
    static constexpr int maxZoom = 19;
    // Closest zoom when fitting: a single place is shown with its streets around it.
    static constexpr int maxFitZoom = 16;

    struct PlacedTile {
        // Column wrapped round the world, as the tile server numbers it.
        TileKey key;
        QRectF rect;
    };

    void setSize(QSize size);
    QSize size() const { return m_size; }
    int zoom() const { return m_zoom; }
    GeoCoordinate center() const;
    void setCenter(const GeoCoordinate &center, int zoom);

    // The closest zoom at which every coordinate lies at least margin pixels inside the view,
    // centred on the middle of their bounding box. Nothing to fit leaves the view as it is.
    void fit(const QList<GeoCoordinate> &coordinates, int margin);
    // Moves the shown world with the pointer: dragging right reveals what lies west.
    void panBy(const QPointF &delta);
    // One level per step, keeping the world point under anchor where it is.
    void zoomAt(const QPointF &anchor, int steps);

    QPointF toScreen(const GeoCoordinate &coordinate) const;
    QList<PlacedTile> visibleTiles() const;

private:
    QPointF topLeft() const;
    void clampCenter();

    QSize m_size{256, 256};
    int m_zoom = minZoom;
    // World pixel at the view's centre, at m_zoom.
    QPointF m_center{256, 256};
};

} // namespace kestrova
