/*
 * Checks the Web Mercator projection against known tile positions, and the map viewport built on
 * it: fitting places inside a margin, dragging, zooming about a point and laying out tiles.
 * project maps a coordinate at a zoom level to world pixels, 256 per tile, and unproject must
 * return the coordinate with its latitude clamped to the projection's limit. The viewport tests
 * all use a 520x380 view over points around Lyon.
 */
#include "platform/maps/MapViewport.h"
#include "platform/maps/WebMercator.h"

#include <gtest/gtest.h>

#include <QRegion>

#include <algorithm>
#include <cmath>

namespace kestrova::test {
namespace {

struct ProjectionCase {
    const char *place;
    GeoCoordinate coordinate;
    int zoom;
    double x;
    double y;
};

class Projection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(Projection, PutsKnownPointsOnTheirTiles)
{
    const ProjectionCase &c = GetParam();
    // At zoom z the world is 256·2^z pixels wide, so the origin lands at 128,128 at zoom 0, and
    // longitude 180 lands at x 512 at zoom 1.
    const QPointF point = WebMercator::project(c.coordinate, c.zoom);
    EXPECT_NEAR(point.x(), c.x, 0.01) << c.place;
    EXPECT_NEAR(point.y(), c.y, 0.01) << c.place;
    const GeoCoordinate back = WebMercator::unproject(point, c.zoom);
    // A latitude beyond the limit comes back clamped, as 89.9 does in the pole case.
    EXPECT_NEAR(back.latitude,
                std::clamp(c.coordinate.latitude, -WebMercator::maxLatitude, WebMercator::maxLatitude), 1e-9);
    EXPECT_NEAR(back.longitude, c.coordinate.longitude, 1e-9);
}

// For example, at zoom 10, 132783/256 rounds down to column 518 and 90188/256 rounds down to row
// 352.
INSTANTIATE_TEST_SUITE_P(
    Points, Projection,
    ::testing::Values(ProjectionCase{"origin", {0, 0}, 0, 128, 128},
                      ProjectionCase{"north-west corner", {WebMercator::maxLatitude, -180}, 0, 0, 0},
                      ProjectionCase{"beyond the pole", {89.9, 180}, 1, 512, 0},
                      // Notre-Dame de Paris lies on tile 518/352 at zoom 10, Sydney Opera on 942/614.
                      ProjectionCase{"Paris", {48.853, 2.3499}, 10, 132783.14496, 90188.96583},
                      ProjectionCase{"Sydney", {-33.8568, 151.2153}, 10, 241183.62112, 157300.06004}));

class Viewport : public ::testing::Test {
protected:
    void SetUp() override { viewport.setSize(QSize(520, 380)); }

    MapViewport viewport;
    // Twelve shops scattered over a few kilometres of Lyon.
    QList<GeoCoordinate> shops{{45.764, 4.8357}, {45.75, 4.85},   {45.77, 4.82},   {45.781, 4.86},
                               {45.742, 4.83},   {45.76, 4.88},   {45.755, 4.80},  {45.79, 4.84},
                               {45.735, 4.855},  {45.768, 4.845}, {45.747, 4.867}, {45.773, 4.81}};
};

TEST_F(Viewport, FitsEveryResultInsideTheMargin)
{
    // fit chooses a centre and zoom that keep every shop at least 40 px from each edge of the
    // view.
    viewport.fit(shops, 40);
    for (const GeoCoordinate &shop : shops) {
        const QPointF point = viewport.toScreen(shop);
        EXPECT_GE(point.x(), 40);
        EXPECT_LE(point.x(), 520 - 40);
        EXPECT_GE(point.y(), 40);
        EXPECT_LE(point.y(), 380 - 40);
    }
    // The closest such zoom: one level closer and some shop falls outside.
    MapViewport closer = viewport;
    closer.setCenter(viewport.center(), viewport.zoom() + 1);
    bool outside = false;
    for (const GeoCoordinate &shop : shops) {
        const QPointF point = closer.toScreen(shop);
        // Inside means 40 to 480 across and 40 to 340 down, which is the 520x380 view less the
        // margin.
        outside |= point.x() < 40 || point.x() > 480 || point.y() < 40 || point.y() > 340;
    }
    EXPECT_TRUE(outside);
}

TEST_F(Viewport, ShowsASinglePlaceClosely)
{
    // A single place has no span to fit, so the zoom stops at maxFitZoom and the place sits at the
    // view's centre, 260,190.
    viewport.fit({shops.first()}, 40);
    EXPECT_EQ(viewport.zoom(), MapViewport::maxFitZoom);
    EXPECT_NEAR(viewport.toScreen(shops.first()).x(), 260, 1e-6);
    EXPECT_NEAR(viewport.toScreen(shops.first()).y(), 190, 1e-6);
}

TEST_F(Viewport, DragMovesTheWorldWithThePointer)
{
    viewport.setCenter(shops.first(), 14);
    const QPointF before = viewport.toScreen(shops[1]);
    // Panning by the pointer's movement must move every point on screen by exactly that amount.
    viewport.panBy(QPointF(30, -20));
    const QPointF after = viewport.toScreen(shops[1]);
    EXPECT_NEAR(after.x() - before.x(), 30, 1e-6);
    EXPECT_NEAR(after.y() - before.y(), -20, 1e-6);
}

TEST_F(Viewport, WheelZoomKeepsThePointUnderThePointer)
{
    viewport.setCenter(shops.first(), 13);
    const QPointF anchor = viewport.toScreen(shops[3]);
    viewport.zoomAt(anchor, 1);
    EXPECT_EQ(viewport.zoom(), 14);
    EXPECT_NEAR(viewport.toScreen(shops[3]).x(), anchor.x(), 1e-6);
    EXPECT_NEAR(viewport.toScreen(shops[3]).y(), anchor.y(), 1e-6);
    // A step of 100 levels is clamped to maxZoom.
    viewport.zoomAt(anchor, 100);
    EXPECT_EQ(viewport.zoom(), MapViewport::maxZoom);
}

TEST_F(Viewport, TilesCoverTheWholeView)
{
    viewport.setCenter(shops.first(), 12);
    const QList<MapViewport::PlacedTile> tiles = viewport.visibleTiles();
    // The view's top-left corner in world pixels is the centre's projection minus half the view.
    const QPointF origin = WebMercator::project(shops.first(), 12) - QPointF(260, 190);
    QRegion covered;
    for (const MapViewport::PlacedTile &tile : tiles) {
        covered += tile.rect.toRect();
        EXPECT_EQ(tile.key.zoom, 12);
        // Each tile's screen rect plus that origin must land on its key times 256, so every tile
        // sits where its numbers say.
        EXPECT_NEAR(tile.rect.left() + origin.x(), tile.key.x * 256.0, 1e-6);
        EXPECT_NEAR(tile.rect.top() + origin.y(), tile.key.y * 256.0, 1e-6);
    }
    // Subtracting every tile rect from the view must leave nothing, so no gap shows.
    EXPECT_TRUE(QRegion(0, 0, 520, 380).subtracted(covered).isEmpty());
}

TEST_F(Viewport, WrapsColumnsRoundTheWorldAndStopsAtThePoles)
{
    // Zoom 2 has 4 columns, so near the antimeridian the tiles past the right edge must wrap back
    // into 0 to 3, and near the top no row above 0 may be requested.
    viewport.setCenter({85, 179.99}, 2);
    for (const MapViewport::PlacedTile &tile : viewport.visibleTiles()) {
        EXPECT_GE(tile.key.x, 0);
        EXPECT_LT(tile.key.x, 4);
        EXPECT_GE(tile.key.y, 0);
    }
    // The top of the world is at the top of the view, not below it.
    EXPECT_NEAR(viewport.toScreen({WebMercator::maxLatitude, 0}).y(), 0, 1e-6);
}

} // namespace
} // namespace kestrova::test
