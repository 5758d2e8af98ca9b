/*
 * Draws a tile map with marker balloons, titles and an attribution box. MapViewport converts
 * between coordinates and screen points and lists the visible tiles. paintTiles draws loaded ones
 * from a cache limited by cost, puts a coarser tile's enlarged part in place of a missing one, and
 * asks TileSource once for each missing tile; its tileReady and tileFailed signals fill the cache
 * or mark the tile as failed. Titles are laid out once per setMarkers, and MarkerTitlePlacement
 * decides which show. Drags pan, double clicks and wheel notches zoom, and each such move ends the
 * framing of the markers' region.
 */
#include "ui/MapView.h"

#include "platform/OutsideText.h"
#include "platform/maps/TileSource.h"
#include "ui/IconProvider.h"
#include "ui/MarkerTitlePlacement.h"
#include "ui/Paint.h"
#include "ui/Typography.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>

namespace kestrova {

namespace {

// Pixels kept free round the markers when framing them: a balloon stands above its point
// and its title below.
constexpr int regionMargin = 48;
// Diameter in pixels of a balloon's round head.
constexpr qreal balloonSize = 30;
// One standard wheel notch in angleDelta units.
constexpr int wheelStep = 120;
// The widest a title is drawn before it is elided.
constexpr qreal maxTitleWidth = 140;

QFont titleFont()
{
    return Typography::font(TextStyle::Caption, QFont::DemiBold);
}

QColor emptyTileColor()
{
    // The backdrop painted under the tiles, also seen where no tile or ancestor has loaded.
    return Theme::instance().scheme() == ColorScheme::dark ? QColor(38, 40, 44) : QColor(232, 229, 224);
}

} // namespace

MapView::MapView(TileSource &tiles, QString attribution, QWidget *parent)
    : QWidget(parent)
    , m_tiles(tiles)
    , m_attribution(std::move(attribution))
{
    setMinimumSize(160, 120);
    setCursor(Qt::OpenHandCursor);
    // The pointer resting on a marker brings its title forward.
    setMouseTracking(true);
    // Sized now, before the first resize event, so the viewport matches the widget from the start.
    m_viewport.setSize(size());
    connect(&m_tiles, &TileSource::tileReady, this, &MapView::tileReady);
    connect(&m_tiles, &TileSource::tileFailed, this, &MapView::tileFailed);
    // A theme change repaints, since balloon tints and the backdrop both depend on the theme.
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void MapView::setMarkers(QList<Marker> markers)
{
    m_markers = std::move(markers);
    // Hovered and picked are indices into the old list, so both are dropped.
    m_hovered.reset();
    m_picked.reset();
    // Keeps m_titles index for index with m_markers.
    layOutTitles();
    update();
}

void MapView::layOutTitles()
{
    // Titles are cut before eliding: a title longer than the cap never fits the width anyway.
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    m_titles.clear();
    for (const Marker &marker : std::as_const(m_markers)) {
        const QString title = cappedText(marker.title);
        // Two pixels of slack, capped: a 100 px title gets a 102 px box, a 200 px one gets 140 px
        // and is elided to fit.
        const qreal width = std::min(metrics.horizontalAdvance(title) + 2, maxTitleWidth);
        const QString text = metrics.elidedText(title, Qt::ElideRight, width);
        TitleLayout layout;
        layout.width = width;
        // Centred in the box with its baseline at the ascent, so the outline's top sits at y 0; a
        // 130 px elided text in a 140 px box starts at x 5.
        layout.outline.addText((width - metrics.horizontalAdvance(text)) / 2, metrics.ascent(), font, text);
        m_titles.append(layout);
    }
}

void MapView::showMarkersRegion()
{
    // Set first so that resizeEvent keeps refitting until userMoved clears it.
    m_followsRegion = true;
    QList<GeoCoordinate> coordinates;
    for (const Marker &marker : m_markers)
        coordinates << marker.coordinate;
    m_viewport.fit(coordinates, regionMargin);
    update();
}

void MapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The centre is read before setSize and set again after it, so the same place stays in the
    // middle while the region is not being followed.
    const GeoCoordinate center = m_viewport.center();
    m_viewport.setSize(size());
    if (m_followsRegion)
        showMarkersRegion();
    else
        m_viewport.setCenter(center, m_viewport.zoom());
}

void MapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Tiles, markers and the attribution follow in that order, each drawn over the one before.
    painter.fillRect(rect(), emptyTileColor());
    paintTiles(painter);
    paintMarkers(painter);
    paintAttribution(painter);
}

void MapView::paintTiles(QPainter &painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const MapViewport::PlacedTile &tile : m_viewport.visibleTiles()) {
        // QCache gives null both for tiles never loaded and for tiles evicted to stay under the
        // cost limit.
        if (const QPixmap *pixmap = m_loaded.object(tile.key)) {
            painter.drawPixmap(tile.rect, *pixmap, QRectF(pixmap->rect()));
            continue;
        }
        paintAncestor(painter, tile);
        // A tile is asked for once while awaited, and never again once it has failed.
        if (!m_requested.contains(tile.key) && !m_failed.contains(tile.key)) {
            m_requested.insert(tile.key);
            m_tiles.requestTile(tile.key);
        }
    }
}

void MapView::paintAncestor(QPainter &painter, const MapViewport::PlacedTile &tile) const
{
    // While a tile loads after a zoom, the enlarged part of a coarser tile stands in for it.
    for (int levels = 1; levels <= 3 && tile.key.zoom - levels >= 0; ++levels) {
        // Each level halves the tile indices: zoom 5, x 13, y 6 has parent zoom 4, x 6, y 3.
        const TileKey ancestor{tile.key.zoom - levels, tile.key.x >> levels, tile.key.y >> levels};
        const QPixmap *pixmap = m_loaded.object(ancestor);
        if (!pixmap)
            continue;
        // For a 256 px ancestor one level up, part is 128 and the tile x 13 takes source x (13 −
        // 12)·128 = 128, its right half.
        const qreal part = qreal(pixmap->width()) / (1 << levels);
        const QRectF source((tile.key.x - (ancestor.x << levels)) * part,
                            (tile.key.y - (ancestor.y << levels)) * part, part, part);
        painter.drawPixmap(tile.rect, *pixmap, source);
        // The nearest loaded ancestor wins; with none, the backdrop shows.
        return;
    }
}

void MapView::paintMarkers(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<qsizetype> front = forward();
    for (qsizetype i = 0; i < m_markers.size(); ++i) {
        // With no forward marker the comparison is always unequal, so every balloon is drawn here.
        if (i != front)
            paintBalloon(painter, m_markers[i]);
    }
    // Titles come after every balloon; the forward marker's balloon and title come last, above all.
    const QList<qsizetype> titles = shownTitles();
    for (qsizetype i : titles) {
        if (i != front)
            paintTitle(painter, titleBox(i).topLeft(), m_titles[i].outline);
    }
    if (front) {
        paintBalloon(painter, m_markers[*front]);
        paintTitle(painter, titleBox(*front).topLeft(), m_titles[*front].outline);
    }
}

QList<qsizetype> MapView::shownTitles() const
{
    QList<QRectF> balloons;
    QList<QRectF> titles;
    for (qsizetype i = 0; i < m_markers.size(); ++i) {
        balloons << balloon(m_markers[i]).boundingRect();
        titles << titleBox(i);
    }
    // Balloon bounds and title boxes are passed index for index with the markers.
    return MarkerTitlePlacement::shown(balloons, titles, forward());
}

QRectF MapView::titleBox(qsizetype marker) const
{
    const QPointF point = m_viewport.toScreen(m_markers[marker].coordinate);
    const qreal width = m_titles[marker].width;
    // Centred under the point, 2 px below it, one line of the title font high.
    return {point.x() - width / 2, point.y() + 2, width, QFontMetricsF(titleFont()).height()};
}

QRectF MapView::balloonHead(const Marker &marker) const
{
    const QPointF point = m_viewport.toScreen(marker.coordinate);
    // The head's bottom lies 8 px above the point: a point at (100, 200) gives the head (85, 162,
    // 30, 30) centred at (100, 177).
    return {point.x() - balloonSize / 2, point.y() - balloonSize - 8, balloonSize, balloonSize};
}

QPainterPath MapView::balloon(const Marker &marker) const
{
    // A round balloon whose tip rests on the place.
    const QPointF point = m_viewport.toScreen(marker.coordinate);
    const QRectF circle = balloonHead(marker);
    QPainterPath balloon;
    balloon.addEllipse(circle);
    QPainterPath tip;
    tip.moveTo(point);
    // The tip's base corners sit 3 px inside the circle's bottom, at (93, 189) and (107, 189) for
    // that head, so the two shapes overlap and unite into one outline.
    tip.lineTo(circle.center() + QPointF(-7, balloonSize / 2 - 3));
    tip.lineTo(circle.center() + QPointF(7, balloonSize / 2 - 3));
    tip.closeSubpath();
    // A single outline keeps the white stroke off the seam between head and tip.
    return balloon.united(tip);
}

void MapView::paintBalloon(QPainter &painter, const Marker &marker) const
{
    painter.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    painter.setBrush(Theme::instance()[marker.tint]);
    painter.drawPath(balloon(marker));
    // An unknown symbol leaves the head plain.
    IconProvider::paint(painter, balloonHead(marker), marker.symbol, 16, Qt::white);
}

std::optional<qsizetype> MapView::markerAt(const QPointF &point) const
{
    // The forward marker is drawn on top, then later markers over earlier ones.
    if (const std::optional<qsizetype> front = forward(); front && balloon(m_markers[*front]).contains(point))
        return front;
    for (qsizetype i = m_markers.size() - 1; i >= 0; --i) {
        if (balloon(m_markers[i]).contains(point))
            return i;
    }
    return std::nullopt;
}

void MapView::setHovered(std::optional<qsizetype> marker)
{
    // Mouse tracking sends many moves; repainting only on a change keeps hovering cheap.
    if (marker == m_hovered)
        return;
    m_hovered = marker;
    update();
}

void MapView::paintTitle(QPainter &painter, const QPointF &topLeft, const QPainterPath &outline) const
{
    // Tiles are drawn light in either scheme, so titles are dark text with a light halo.
    const QPainterPath placed = outline.translated(topLeft);
    // The 3 px stroke goes down first, and the fill then covers its inner half, leaving a 1.5 px
    // halo outside the letters.
    painter.setPen(QPen(QColor(255, 255, 255, 230), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(placed);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawPath(placed);
}

void MapView::paintAttribution(QPainter &painter) const
{
    painter.setFont(Typography::font(TextStyle::Caption2));
    const QFontMetricsF metrics(painter.font());
    // The text plus 12 px, capped so the box keeps 4 px from each side of the widget.
    const QSizeF box(std::min(metrics.horizontalAdvance(m_attribution) + 12, width() - 8.0),
                     metrics.height() + 4);
    // Bottom right, 4 px in from both edges.
    const QRectF area(width() - box.width() - 4, height() - box.height() - 4, box.width(), box.height());
    Paint::fillRounded(painter, area, 4, QColor(255, 255, 255, 200));
    painter.setPen(QColor(40, 40, 40));
    Paint::elidedText(painter, area.adjusted(6, 0, -6, 0), Qt::AlignCenter, m_attribution);
}

void MapView::tileReady(const TileKey &key, const QImage &image)
{
    // Only tiles this view still awaits are kept; remove returns false for any other key.
    if (!m_requested.remove(key))
        return;
    auto *pixmap = new QPixmap(QPixmap::fromImage(image));
    // A 256×256 tile at 32 bits costs 262144 bytes, 256 KiB, so the limit holds 512 of them; the
    // cost is never below 1.
    const qint64 bytes = qint64(pixmap->width()) * pixmap->height() * std::max(1, pixmap->depth() / 8);
    m_loaded.insert(key, pixmap, std::max<qint64>(1, bytes / 1024));
    update();
}

void MapView::tileFailed(const TileKey &key)
{
    // The square stays empty; asking again on every repaint would hammer the server.
    if (m_requested.remove(key))
        m_failed.insert(key);
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    // Other buttons go to the default handling and start no drag.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // m_dragFrom moves with each pan step; m_pressedAt stays put for the click test on release.
    m_dragFrom = event->position();
    m_pressedAt = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    // With no button held, moves only track which marker is under the pointer.
    if (!m_dragFrom) {
        setHovered(markerAt(event->position()));
        return QWidget::mouseMoveEvent(event);
    }
    // Pans by the distance moved since the last event, not since the press.
    m_viewport.panBy(event->position() - *m_dragFrom);
    m_dragFrom = event->position();
    userMoved();
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    // A click, not a drag, picks the marker under it, or lets the picked one go.
    if (m_pressedAt &&
        (event->position() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance()) {
        // Pressing on empty ground gives nullopt here.
        m_picked = markerAt(event->position());
        update();
    }
    // Ends any drag, so later moves only hover again.
    m_pressedAt.reset();
    m_dragFrom.reset();
    setCursor(Qt::OpenHandCursor);
    QWidget::mouseReleaseEvent(event);
}

void MapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    // One level in, at the pointer.
    m_viewport.zoomAt(event->position(), 1);
    userMoved();
}

void MapView::wheelEvent(QWheelEvent *event)
{
    // Touchpads send small steps; a level changes per full notch.
    m_wheelAngle += event->angleDelta().y();
    // Integer division keeps the sign: 40 + 40 + 40 makes one step in, −240 two steps out.
    const int steps = m_wheelAngle / wheelStep;
    if (steps == 0)
        return;
    // The remainder carries over: 130 gives one step and keeps 10 for the next event.
    m_wheelAngle -= steps * wheelStep;
    m_viewport.zoomAt(event->position(), steps);
    userMoved();
}

void MapView::leaveEvent(QEvent *event)
{
    // Leaving clears the hover, so the picked marker becomes the forward one again.
    setHovered(std::nullopt);
    QWidget::leaveEvent(event);
}

void MapView::userMoved()
{
    // Ends the framing started by showMarkersRegion, so later resizes keep the centre instead.
    m_followsRegion = false;
    update();
}

} // namespace kestrova
