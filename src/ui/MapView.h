#pragma once

#include "platform/maps/GeoCoordinate.h"
#include "platform/maps/MapViewport.h"
#include "ui/Theme.h"

#include <QCache>
#include <QPainterPath>
#include <QPixmap>
#include <QSet>
#include <QWidget>

#include <optional>

namespace kestrova {

class TileSource;

// A slippy map of our own: web map tiles under markers, dragged to pan and wheeled to zoom,
// with the tile provider's attribution always in its corner.
class MapView : public QWidget {
    Q_OBJECT

public:
    struct Marker {
        GeoCoordinate coordinate;
        QString title;
        QString symbol;
        NamedColor tint;
    };

    MapView(TileSource &tiles, QString attribution, QWidget *parent = nullptr);

    void setMarkers(QList<Marker> markers);
    const QList<Marker> &markers() const { return m_markers; }
    // Frames the markers, and keeps them framed through resizes until the user moves the map.
    void showMarkersRegion();
    const MapViewport &viewport() const { return m_viewport; }
    // Memory held by loaded tiles, in kibibytes.
    int tileMemoryInUse() const { return int(m_loaded.totalCost()); }
    static constexpr int tileMemoryLimit() { return tileMemoryKiB; }
    QString attribution() const { return m_attribution; }
    // The markers whose titles show: where titles crowd, some are left out, but the marker under
    // the pointer, or else the one picked with a click, always shows its own.
    QList<qsizetype> shownTitles() const;

    QSize sizeHint() const override { return {520, 380}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void tileReady(const TileKey &key, const QImage &image);
    void tileFailed(const TileKey &key);
    void paintTiles(QPainter &painter);
    void paintAncestor(QPainter &painter, const MapViewport::PlacedTile &tile) const;
    void paintMarkers(QPainter &painter) const;
    void paintBalloon(QPainter &painter, const Marker &marker) const;
    // The round head of a marker's balloon, where its symbol goes.
    QRectF balloonHead(const Marker &marker) const;
    QPainterPath balloon(const Marker &marker) const;
    QRectF titleBox(qsizetype marker) const;
    // The topmost marker whose balloon holds the point.
    std::optional<qsizetype> markerAt(const QPointF &point) const;
    // The marker drawn above the others, its title shown whatever it covers.
    std::optional<qsizetype> forward() const { return m_hovered ? m_hovered : m_picked; }
    void setHovered(std::optional<qsizetype> marker);
    void paintTitle(QPainter &painter, const QPointF &topLeft, const QPainterPath &outline) const;
    void layOutTitles();
    void paintAttribution(QPainter &painter) const;
    void userMoved();

    TileSource &m_tiles;
    QString m_attribution;
    MapViewport m_viewport;
    QList<Marker> m_markers;
    // Each marker's title, elided and turned into an outline once per setMarkers, at the origin.
    struct TitleLayout {
        QPainterPath outline;
        qreal width = 0;
    };
    QList<TitleLayout> m_titles;
    bool m_followsRegion = false;
    // Costs in kibibytes: tiles of 256 and of 1024 pixels differ sixteenfold in memory.
    static constexpr int tileMemoryKiB = 128 * 1024;
    QCache<TileKey, QPixmap> m_loaded{tileMemoryKiB};
    QSet<TileKey> m_requested;
    QSet<TileKey> m_failed;
    std::optional<QPointF> m_dragFrom;
    std::optional<QPointF> m_pressedAt;
    std::optional<qsizetype> m_hovered;
    std::optional<qsizetype> m_picked;
    int m_wheelAngle = 0;
};

} // namespace kestrova
