/*
 * Keeps a map view as a whole zoom level plus the world pixel at its centre, converting between
 * coordinates and pixels with WebMercator at the current zoom. Every change of centre or zoom ends
 * in clampCenter, which keeps the centre on the world horizontally and the view inside it
 * vertically. The top-left world pixel is derived from centre and size on each call, and screen
 * positions and tile rectangles are offsets from it.
 */
#include "platform/maps/MapViewport.h"

#include "platform/maps/WebMercator.h"

#include <algorithm>
#include <cmath>

namespace kestrova {

void MapViewport::setSize(QSize size)
{
    m_size = size;
}

GeoCoordinate MapViewport::center() const
{
    return WebMercator::unproject(m_center, m_zoom);
}

void MapViewport::setCenter(const GeoCoordinate &center, int zoom)
{
    // The zoom is clamped before projecting, since m_center is measured in pixels of that zoom.
    m_zoom = std::clamp(zoom, minZoom, maxZoom);
    m_center = WebMercator::project(center, m_zoom);
    clampCenter();
}

void MapViewport::fit(const QList<GeoCoordinate> &coordinates, int margin)
{
    if (coordinates.isEmpty())
        return;
    const auto bounds = [&](int zoom) {
        QRectF box(WebMercator::project(coordinates.first(), zoom), QSizeF());
        for (const GeoCoordinate &coordinate : coordinates) {
            const QPointF point = WebMercator::project(coordinate, zoom);
            box.setLeft(std::min(box.left(), point.x()));
            box.setRight(std::max(box.right(), point.x()));
            box.setTop(std::min(box.top(), point.y()));
            box.setBottom(std::max(box.bottom(), point.y()));
        }
        return box;
    };
    const double room = 2.0 * margin;
    // Steps out from maxFitZoom until the box plus the margin on both sides fits; if none fits,
    // minZoom is kept. For an 800×600 view with margin 40, the box must be at most 720×520 pixels.
    int zoom = maxFitZoom;
    while (zoom > minZoom) {
        const QRectF box = bounds(zoom);
        if (box.width() + room <= m_size.width() && box.height() + room <= m_size.height())
            break;
        --zoom;
    }
    m_zoom = zoom;
    m_center = bounds(zoom).center();
    clampCenter();
}

void MapViewport::panBy(const QPointF &delta)
{
    m_center -= delta;
    clampCenter();
}

void MapViewport::zoomAt(const QPointF &anchor, int steps)
{
    const int zoom = std::clamp(m_zoom + steps, minZoom, maxZoom);
    if (zoom == m_zoom)
        return;
    const QPointF anchorWorld = topLeft() + anchor;
    // Zooming in one step doubles world pixels and zooming out halves them; the new centre puts
    // the scaled anchor point back under the same screen position.
    const double scale = std::ldexp(1.0, zoom - m_zoom);
    m_zoom = zoom;
    m_center = anchorWorld * scale - anchor + QPointF(m_size.width(), m_size.height()) / 2;
    clampCenter();
}

QPointF MapViewport::toScreen(const GeoCoordinate &coordinate) const
{
    return WebMercator::project(coordinate, m_zoom) - topLeft();
}

QList<MapViewport::PlacedTile> MapViewport::visibleTiles() const
{
    const int tiles = 1 << m_zoom;
    const QPointF origin = topLeft();
    const int firstColumn = int(std::floor(origin.x() / WebMercator::tileSize));
    // The minus one keeps a view that ends exactly on a tile edge from taking the next tile:
    // origin 0 and width 256 give column 0 only.
    const int lastColumn = int(std::floor((origin.x() + m_size.width() - 1) / WebMercator::tileSize));
    const int firstRow = std::max(0, int(std::floor(origin.y() / WebMercator::tileSize)));
    const int lastRow =
        std::min(tiles - 1, int(std::floor((origin.y() + m_size.height() - 1) / WebMercator::tileSize)));
    QList<PlacedTile> placed;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QRectF rect(column * WebMercator::tileSize - origin.x(),
                              row * WebMercator::tileSize - origin.y(), WebMercator::tileSize,
                              WebMercator::tileSize);
            // Columns past either side of the world wrap round: at zoom 1, with two columns,
            // column −1 becomes 1.
            const int wrapped = ((column % tiles) + tiles) % tiles;
            placed.append({{m_zoom, wrapped, row}, rect});
        }
    }
    return placed;
}

QPointF MapViewport::topLeft() const
{
    return m_center - QPointF(m_size.width(), m_size.height()) / 2;
}

void MapViewport::clampCenter()
{
    // The centre stays on the world; north and south, the view stops at its edge.
    const double world = WebMercator::worldSize(m_zoom);
    m_center.setX(std::clamp(m_center.x(), 0.0, world));
    const double half = m_size.height() / 2.0;
    if (m_size.height() >= world)
        m_center.setY(world / 2);
    else
        m_center.setY(std::clamp(m_center.y(), half, world - half));
}

} // namespace kestrova
