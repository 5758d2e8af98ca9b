#include "support/MapFakes.h"

#include "ui/MapView.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

// Every tile fails, as from an unreachable server.
class FailingTileSource final : public TileSource {
public:
    void requestTile(const TileKey &key) override
    {
        ++requests;
        QTimer::singleShot(0, this, [this, key] { emit tileFailed(key); });
    }

    int requests = 0;
};

// Answers only for one zoom level; closer tiles never arrive.
class OneLevelTileSource final : public TileSource {
public:
    explicit OneLevelTileSource(int zoom)
        : m_zoom(zoom)
    {
    }

    void requestTile(const TileKey &key) override
    {
        if (key.zoom != m_zoom)
            return;
        QTimer::singleShot(0, this, [this, key] {
            QImage tile(256, 256, QImage::Format_RGB32);
            tile.fill(QColor(90, 60, 200));
            emit tileReady(key, tile);
        });
    }

private:
    int m_zoom;
};

// Large tiles, as some servers send: 4 MiB each once decoded.
class LargeTileSource final : public TileSource {
public:
    void requestTile(const TileKey &key) override
    {
        QTimer::singleShot(0, this, [this, key] {
            QImage tile(1024, 1024, QImage::Format_RGB32);
            tile.fill(QColor(20, 120, 220));
            emit tileReady(key, tile);
        });
    }
};

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override { Theme::instance().setScheme(ColorScheme::light); }

    static std::unique_ptr<MapView> mapOn(TileSource &tiles)
    {
        auto map = std::make_unique<MapView>(tiles, QString::fromUtf8("© OpenStreetMap contributors"));
        map->resize(400, 300);
        QList<MapView::Marker> markers;
        for (const MapPlace &place : twelveShops())
            markers.append({place.coordinate, place.name.value_or(QString()), QStringLiteral("wrench.fill"),
                            NamedColor::StatusActive});
        map->setMarkers(markers);
        map->showMarkersRegion();
        map->show();
        return map;
    }

    // Paints, lets the tiles arrive, and paints again.
    static QImage settled(MapView &map)
    {
        map.grab();
        QCoreApplication::processEvents();
        return map.grab().toImage();
    }
};

TEST_F(MapViewTest, DrawsTheTilesUnderTheMarkersWithTheAttribution)
{
    SolidTileSource tiles(QColor(10, 200, 30));
    auto map = mapOn(tiles);
    const QImage image = settled(*map);
    EXPECT_FALSE(tiles.requested.isEmpty());
    for (const TileKey &key : tiles.requested)
        EXPECT_EQ(key.zoom, map->viewport().zoom());
    EXPECT_EQ(image.pixelColor(3, 3), QColor(10, 200, 30));
    // The attribution's light box sits in the bottom right corner, over the tiles.
    EXPECT_GT(image.pixelColor(map->width() - 8, map->height() - 6).red(), 150);
}

TEST_F(MapViewTest, AFailedTileLeavesAnEmptySquareAndIsNotAskedAgain)
{
    FailingTileSource tiles;
    auto map = mapOn(tiles);
    const QImage first = settled(*map);
    const int asked = tiles.requests;
    EXPECT_GT(asked, 0);
    const QImage again = settled(*map);
    EXPECT_EQ(tiles.requests, asked);
    EXPECT_EQ(again.pixelColor(3, 3), first.pixelColor(3, 3));
}

TEST_F(MapViewTest, DraggingPansAndTheWheelZooms)
{
    SolidTileSource tiles;
    auto map = mapOn(tiles);
    const GeoCoordinate shop = map->markers().first().coordinate;
    const QPointF before = map->viewport().toScreen(shop);
    QTest::mousePress(map.get(), Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(map.get(), QPoint(240, 130));
    QTest::mouseRelease(map.get(), Qt::LeftButton, {}, QPoint(240, 130));
    const QPointF after = map->viewport().toScreen(shop);
    EXPECT_NEAR(after.x() - before.x(), 40, 1e-6);
    EXPECT_NEAR(after.y() - before.y(), -20, 1e-6);

    const int zoom = map->viewport().zoom();
    QWheelEvent wheel(QPointF(100, 100), map->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(map.get(), &wheel);
    EXPECT_EQ(map->viewport().zoom(), zoom + 1);

    // Once moved by the user, a resize no longer reframes the markers.
    map->resize(500, 320);
    EXPECT_EQ(map->viewport().zoom(), zoom + 1);
}

TEST_F(MapViewTest, WhileCloserTilesLoadTheCoarserOnesStandIn)
{
    SolidTileSource probe;
    const int zoom = mapOn(probe)->viewport().zoom();
    OneLevelTileSource tiles(zoom);
    auto map = mapOn(tiles);
    settled(*map);
    QTest::mouseDClick(map.get(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(map->viewport().zoom(), zoom + 1);
    EXPECT_EQ(settled(*map).pixelColor(3, 3), QColor(90, 60, 200));
}

TEST_F(MapViewTest, LoadedTilesStayWithinAMemoryBudget)
{
    LargeTileSource tiles;
    auto map = mapOn(tiles);
    settled(*map);
    const int first = map->tileMemoryInUse();
    EXPECT_GE(first, 4 * 1024); // one 1024-pixel tile's worth, in KiB
    for (int pan = 0; pan < 60; ++pan) {
        QTest::mousePress(map.get(), Qt::LeftButton, {}, QPoint(390, 150));
        QTest::mouseMove(map.get(), QPoint(10, 150));
        QTest::mouseRelease(map.get(), Qt::LeftButton, {}, QPoint(10, 150));
        settled(*map);
    }
    EXPECT_LE(map->tileMemoryInUse(), MapView::tileMemoryLimit());
    EXPECT_GT(map->tileMemoryInUse(), first);
}

// Twelve shops along one street, closer than their titles are wide: a title left out where it
// would cover another shows when the pointer is on its marker, and stays while the marker is picked.
TEST_F(MapViewTest, EveryCrowdedMarkerShowsItsTitleWhenPointedAtOrPicked)
{
    SolidTileSource tiles;
    MapView map(tiles, QString::fromUtf8("© OpenStreetMap contributors"));
    map.resize(520, 380);
    QList<MapView::Marker> markers;
    for (int i = 0; i < 12; ++i)
        markers.append({{45.76, 4.83 + 0.0007 * i},
                        QStringLiteral("Atelier de réparation %1").arg(i + 1),
                        QStringLiteral("wrench.fill"),
                        NamedColor::StatusActive});
    map.setMarkers(markers);
    map.showMarkersRegion();
    map.show();
    const QList<qsizetype> crowded = map.shownTitles();
    ASSERT_LT(crowded.size(), 12);

    const auto send = [&](QEvent::Type type, const QPointF &at, Qt::MouseButton button) {
        QMouseEvent event(type, at, map.mapToGlobal(at), button,
                          button == Qt::NoButton ? Qt::NoButton : button, Qt::NoModifier);
        QCoreApplication::sendEvent(&map, &event);
    };
    const auto balloon = [&](int i) {
        return map.viewport().toScreen(markers[i].coordinate) - QPointF(0, 23);
    };
    for (int i = 0; i < 12; ++i) {
        send(QEvent::MouseMove, balloon(i), Qt::NoButton);
        EXPECT_TRUE(map.shownTitles().contains(i)) << i;
    }
    // Picked, the marker keeps its title once the pointer has gone; the empty map lets it go.
    const int picked = 5;
    send(QEvent::MouseButtonPress, balloon(picked), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, balloon(picked), Qt::LeftButton);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&map, &leave);
    EXPECT_TRUE(map.shownTitles().contains(picked));
    const QPointF empty(10, 10);
    send(QEvent::MouseButtonPress, empty, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, empty, Qt::LeftButton);
    EXPECT_EQ(map.shownTitles(), crowded);
}

// Twelve shop names of a million characters each: laid out once, drawn at every paint without delay.
TEST_F(MapViewTest, HugeTitlesDoNotSlowEveryPaint)
{
    SolidTileSource tiles;
    auto map = mapOn(tiles);
    QList<MapView::Marker> markers = map->markers();
    for (MapView::Marker &marker : markers)
        marker.title = QString(1'200'000, QLatin1Char('W'));
    QElapsedTimer elapsed;
    elapsed.start();
    map->setMarkers(markers);
    for (int paint = 0; paint < 10; ++paint)
        map->grab();
    // Measuring the names at every paint took seconds per paint.
    EXPECT_LT(elapsed.elapsed(), 5000);
}

} // namespace
} // namespace kestrova::test
