#include "ui/MapView.h"

#include "platform/OutsideText.h"
#include "platform/maps/TileSource.h"
#include "ui/IconProvider.h"
#include "ui/Paint.h"
#include "ui/Typography.h"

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
constexpr qreal balloonSize = 30;
constexpr int wheelStep = 120;
constexpr qreal maxTitleWidth = 140;

QFont titleFont()
{
    return Typography::font(TextStyle::Caption, QFont::DemiBold);
}

QColor emptyTileColor()
{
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
    m_viewport.setSize(size());
    connect(&m_tiles, &TileSource::tileReady, this, &MapView::tileReady);
    connect(&m_tiles, &TileSource::tileFailed, this, &MapView::tileFailed);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void MapView::setMarkers(QList<Marker> markers)
{
    m_markers = std::move(markers);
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
        const qreal width = std::min(metrics.horizontalAdvance(title) + 2, maxTitleWidth);
        const QString text = metrics.elidedText(title, Qt::ElideRight, width);
        TitleLayout layout;
        layout.width = width;
        layout.outline.addText((width - metrics.horizontalAdvance(text)) / 2, metrics.ascent(), font, text);
        m_titles.append(layout);
    }
}

void MapView::showMarkersRegion()
{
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
    painter.fillRect(rect(), emptyTileColor());
    paintTiles(painter);
    paintMarkers(painter);
    paintAttribution(painter);
}

void MapView::paintTiles(QPainter &painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const MapViewport::PlacedTile &tile : m_viewport.visibleTiles()) {
        if (const QPixmap *pixmap = m_loaded.object(tile.key)) {
            painter.drawPixmap(tile.rect, *pixmap, QRectF(pixmap->rect()));
            continue;
        }
        paintAncestor(painter, tile);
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
        const TileKey ancestor{tile.key.zoom - levels, tile.key.x >> levels, tile.key.y >> levels};
        const QPixmap *pixmap = m_loaded.object(ancestor);
        if (!pixmap)
            continue;
        const qreal part = qreal(pixmap->width()) / (1 << levels);
        const QRectF source((tile.key.x - (ancestor.x << levels)) * part,
                            (tile.key.y - (ancestor.y << levels)) * part, part, part);
        painter.drawPixmap(tile.rect, *pixmap, source);
        return;
    }
}

void MapView::paintMarkers(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    QList<QRectF> balloons;
    for (const Marker &marker : m_markers)
        balloons << paintBalloon(painter, marker);
    // Titles come after every balloon, and are left out where they would cover another
    // balloon or title, as a crowded map does.
    const qreal height = QFontMetricsF(titleFont()).height();
    QList<QRectF> taken;
    for (qsizetype i = 0; i < m_markers.size(); ++i) {
        const QPointF point = m_viewport.toScreen(m_markers[i].coordinate);
        const qreal width = m_titles[i].width;
        const QRectF title(point.x() - width / 2, point.y() + 2, width, height);
        const auto covers = [&](const QRectF &other) { return other.intersects(title); };
        if (std::any_of(taken.cbegin(), taken.cend(), covers))
            continue;
        bool hidden = false;
        for (qsizetype j = 0; j < balloons.size(); ++j)
            hidden |= j != i && covers(balloons[j]);
        if (hidden)
            continue;
        taken << title;
        paintTitle(painter, title.topLeft(), m_titles[i].outline);
    }
}

QRectF MapView::paintBalloon(QPainter &painter, const Marker &marker) const
{
    // A round balloon whose tip rests on the place.
    const QPointF point = m_viewport.toScreen(marker.coordinate);
    const QRectF circle(point.x() - balloonSize / 2, point.y() - balloonSize - 8, balloonSize, balloonSize);
    QPainterPath balloon;
    balloon.addEllipse(circle);
    QPainterPath tip;
    tip.moveTo(point);
    tip.lineTo(circle.center() + QPointF(-7, balloonSize / 2 - 3));
    tip.lineTo(circle.center() + QPointF(7, balloonSize / 2 - 3));
    tip.closeSubpath();
    balloon = balloon.united(tip);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    painter.setBrush(Theme::instance()[marker.tint]);
    painter.drawPath(balloon);
    IconProvider::paint(painter, circle, marker.symbol, 16, Qt::white);
    return balloon.boundingRect();
}

void MapView::paintTitle(QPainter &painter, const QPointF &topLeft, const QPainterPath &outline) const
{
    // Tiles are drawn light in either scheme, so titles are dark text with a light halo.
    const QPainterPath placed = outline.translated(topLeft);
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
    const QSizeF box(std::min(metrics.horizontalAdvance(m_attribution) + 12, width() - 8.0),
                     metrics.height() + 4);
    const QRectF area(width() - box.width() - 4, height() - box.height() - 4, box.width(), box.height());
    Paint::fillRounded(painter, area, 4, QColor(255, 255, 255, 200));
    painter.setPen(QColor(40, 40, 40));
    Paint::elidedText(painter, area.adjusted(6, 0, -6, 0), Qt::AlignCenter, m_attribution);
}

void MapView::tileReady(const TileKey &key, const QImage &image)
{
    if (!m_requested.remove(key))
        return;
    auto *pixmap = new QPixmap(QPixmap::fromImage(image));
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
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom)
        return QWidget::mouseMoveEvent(event);
    m_viewport.panBy(event->position() - *m_dragFrom);
    m_dragFrom = event->position();
    userMoved();
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragFrom.reset();
    setCursor(Qt::OpenHandCursor);
    QWidget::mouseReleaseEvent(event);
}

void MapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    m_viewport.zoomAt(event->position(), 1);
    userMoved();
}

void MapView::wheelEvent(QWheelEvent *event)
{
    // Touchpads send small steps; a level changes per full notch.
    m_wheelAngle += event->angleDelta().y();
    const int steps = m_wheelAngle / wheelStep;
    if (steps == 0)
        return;
    m_wheelAngle -= steps * wheelStep;
    m_viewport.zoomAt(event->position(), steps);
    userMoved();
}

void MapView::userMoved()
{
    m_followsRegion = false;
    update();
}

} // namespace kestrova
