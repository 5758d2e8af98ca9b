/*
 * Checks HttpTileSource and TileDiskCache against a local HTTP server that draws each tile in a
 * colour made from its zoom, column and row. The fixture's fetch helper requests one tile and
 * waits for tileReady or tileFailed on that key. The tests cover the tile address and User-Agent,
 * reuse of tiles on disk per URL template, and file permissions. They also cover the cache trim
 * run when a source is made and awaited when it goes, a hung server, age and size trimming, and
 * failing answers.
 */
#include "support/LocalHttpServer.h"

#include "platform/http/HttpFetch.h"
#include "platform/maps/HttpTileSource.h"

#include <QBuffer>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

using namespace std::chrono_literals;

// A PNG tile whose colour tells its zoom, column and row.
QByteArray tilePng(int zoom, int x, int y)
{
    QImage image(256, 256, QImage::Format_RGB32);
    // For zoom 12, column 2106 and row 1461 the colour is (120, 58, 181).
    image.fill(QColor(zoom * 10, x % 256, y % 256));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

class TileServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.setFallback([this](const HttpRequest &request) {
            // "/tiles/12/2106/1461.png" splits into "tiles", "12", "2106", "1461.png"; chopping 4
            // characters strips ".png".
            const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            // Setting `failing` turns every tile into a 404, so any later request shows up as a
            // failure.
            if (failing || parts.size() != 4 || parts[0] != QStringLiteral("tiles"))
                return HttpResponse::withStatus(404);
            QString y = parts[3];
            y.chop(4);
            return HttpResponse::ok(tilePng(parts[1].toInt(), parts[2].toInt(), y.toInt()), "image/png");
        });
    }

    QString tileTemplate() const { return server.url().toString() + QStringLiteral("tiles/{z}/{x}/{y}.png"); }

    std::unique_ptr<HttpTileSource> source(const QString &urlTemplate)
    {
        // Each call makes a new source over the same cache folder, as a new run of the program
        // would.
        return std::make_unique<HttpTileSource>(urlTemplate, "Kestrova/1.0 (test)", cache.path(), 300ms);
    }

    // The image delivered for key, or a null image when the tile failed.
    static QImage fetch(HttpTileSource &tiles, const TileKey &key)
    {
        QImage result;
        bool done = false;
        // The connections use `receiver` as their context, so they end when the helper returns and
        // never touch its destroyed locals.
        QObject receiver;
        QObject::connect(&tiles, &TileSource::tileReady, &receiver,
                         [&](const TileKey &k, const QImage &image) {
                             // Signals for other keys do not end the wait.
                             done = k == key;
                             result = image;
                         });
        QObject::connect(&tiles, &TileSource::tileFailed, &receiver,
                         [&](const TileKey &k) { done = k == key; });
        tiles.requestTile(key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
        return result;
    }

    LocalHttpServer server;
    QTemporaryDir cache;
    bool failing = false;
};

TEST_F(TileServer, FetchesTheTileAtItsAddressAndNamesItself)
{
    auto tiles = source(tileTemplate());
    EXPECT_EQ(tiles->tileAddress({12, 2106, 1461}), server.url(QStringLiteral("/tiles/12/2106/1461.png")));
    const QImage image = fetch(*tiles, {12, 2106, 1461});
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(10, 10), QColor(120, 2106 % 256, 1461 % 256));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().path, QStringLiteral("/tiles/12/2106/1461.png"));
    EXPECT_EQ(server.requests().first().header("user-agent"), "Kestrova/1.0 (test)");
}

TEST_F(TileServer, ReusesTilesKeptOnDisk)
{
    ASSERT_FALSE(fetch(*source(tileTemplate()), {5, 16, 11}).isNull());
    failing = true;
    // A new run with the same server: the tile comes from the disk, the server is not asked.
    const QImage again = fetch(*source(tileTemplate()), {5, 16, 11});
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ(again.pixelColor(0, 0), QColor(50, 16, 11));
    EXPECT_EQ(server.requests().size(), 1);
    // Another tile server keeps its own tiles.
    EXPECT_TRUE(fetch(*source(tileTemplate() + QStringLiteral("?style=2")), {5, 16, 11}).isNull());
}

TEST_F(TileServer, KeepsTilesAndTheirFoldersToTheUserAlone)
{
    ASSERT_FALSE(fetch(*source(tileTemplate()), {5, 16, 11}).isNull());
    // Every group and other bit; none may be set on any cache entry or on the cache root.
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    int files = 0;
    QDirIterator entries(cache.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        EXPECT_EQ(entry.permissions() & others, QFileDevice::Permissions()) << qPrintable(entry.filePath());
        // Only the one tile is a file; every other entry must be a folder.
        files += entry.isFile();
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(QFileInfo(cache.path()).permissions() & others, QFileDevice::Permissions());
}

// A source trims the disk cache when it is made; going, it waits for the trim rather than
// leaving it running.
TEST_F(TileServer, GoingWaitsForTheCacheTrimUnderWay)
{
    // The test writes the stale tiles through the cache directly, then dates them back 8 days so a
    // new source trims them all.
    const TileDiskCache disk(cache.path(), tileTemplate());
    constexpr int stale = 300;
    for (int x = 0; x < stale; ++x)
        disk.write({10, x, 0}, QByteArrayLiteral("tile"));
    const QDateTime lastWeek = QDateTime::currentDateTimeUtc().addDays(-8);
    QDirIterator files(cache.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(lastWeek, QFileDevice::FileModificationTime));
    }
    // The source is made and destroyed at once. If its destruction did not wait for the trim, some
    // of the 300 tiles could still be read.
    source(tileTemplate()).reset();
    int left = 0;
    for (int x = 0; x < stale; ++x)
        left += disk.read({10, x, 0}).has_value();
    EXPECT_EQ(left, 0);
}

// A tile server that never answers holds a few transfers, never those of other lookups; the
// source's going drops the tiles still waiting and ends those under way.
TEST_F(TileServer, AHungServerNeitherHoldsOtherLookupsNorOutlivesItsSource)
{
    // Every tile request now stalls, while /api alone is answered.
    server.setFallback([](const HttpRequest &) { return HttpResponse::stalled(); });
    server.route(QStringLiteral("/api"), HttpResponse::ok("{}"));
    auto tiles = std::make_unique<HttpTileSource>(tileTemplate(), "Kestrova/1.0 (test)", cache.path(), 15s);
    constexpr int asked = 40;
    for (int x = 0; x < asked; ++x)
        tiles->requestTile({10, x, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000));

    // The lookup is answered within 5 seconds although 40 tiles hang, so stalled tiles never take
    // every transfer.
    HttpFetch lookup(server.url(QStringLiteral("/api")), {});
    std::optional<HttpResult> result;
    QObject::connect(&lookup, &HttpFetch::finished, [&](const HttpResult &r) { result = r; });
    lookup.start();
    // Behind the hung tiles this waited for their time-outs, for minutes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_TRUE(result->ok());

    tiles.reset();
    // One request is the /api lookup.
    const auto tileRequests = [&] { return server.requests().size() - 1; };
    // Fewer than all 40 tiles reached the server; the rest were still queued when the source went.
    EXPECT_LT(tileRequests(), asked);
    // Each request's connection must be closed once the source is gone.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return server.closedConnections() >= server.requests().size(); }, 5000));
    const qsizetype reached = tileRequests();
    // Nothing still queued goes out later.
    QTest::qWait(1500);
    // The request count stays where it was, so queued tiles were dropped, not sent late.
    EXPECT_EQ(tileRequests(), reached);
}

TEST(TileDiskCache, DropsTilesOlderThanAWeekThenTheOldestUntilWithinItsSize)
{
    QTemporaryDir root;
    // The last two arguments give a week as the age limit and 50 KiB as the size limit.
    const TileDiskCache cache(root.path(), QStringLiteral("https://tiles.example/{z}/{x}/{y}.png"),
                              std::chrono::hours(24 * 7), 50 * 1024);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList paths;
    for (int x = 0; x < 10; ++x) {
        cache.write({3, x, 0}, QByteArray(10 * 1024, 'x'));
        QString path;
        QDirIterator find(root.path(), QDir::Files, QDirIterator::Subdirectories);
        while (find.hasNext()) {
            const QString candidate = find.next();
            // The search matches the file by a "/3/<column>/" part in its path.
            if (candidate.contains(QStringLiteral("/3/%1/").arg(x)))
                path = candidate;
        }
        ASSERT_FALSE(path.isEmpty());
        // Tile x was last written x hours ago; tiles 8 and 9 are past their week.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Higher columns are older. Of the 8 fresh tiles, 80 KiB, the oldest are columns 7, 6 and
        // 5, so 0 to 4 remain.
        const QDateTime when = x >= 8 ? now.addDays(-8) : now.addSecs(-3600 * x);
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    cache.trim();
    QList<int> kept;
    for (int x = 0; x < 10; ++x) {
        if (cache.read({3, x, 0}))
            kept << x;
    }
    // 80 KiB were fresh; the oldest three go to bring the cache to 50 KiB.
    EXPECT_EQ(kept, (QList<int>{0, 1, 2, 3, 4}));
}

struct TileFailureCase {
    const char *what;
    HttpResponse response;
};

// Reuses the TileServer fixture and adds one failing answer per case.
class TileFailure : public TileServer, public ::testing::WithParamInterface<TileFailureCase> {};

TEST_P(TileFailure, LeavesTheSquareEmpty)
{
    // The route takes precedence for this one tile path over the fixture's fallback.
    server.route(QStringLiteral("/tiles/3/1/2.png"), GetParam().response);
    auto tiles = source(tileTemplate());
    QSignalSpy failed(tiles.get(), &TileSource::tileFailed);
    EXPECT_TRUE(fetch(*tiles, {3, 1, 2}).isNull()) << GetParam().what;
    // Each failure gives exactly one tileFailed.
    EXPECT_EQ(failed.count(), 1);
}

// A 404, a body that is not a picture though labelled as PNG, and a reply that never comes. The
// stalled one must still fail within fetch's 5-second wait.
INSTANTIATE_TEST_SUITE_P(Answers, TileFailure,
                         ::testing::Values(TileFailureCase{"missing", HttpResponse::withStatus(404)},
                                           TileFailureCase{"not a picture",
                                                           HttpResponse::ok("<html></html>", "image/png")},
                                           TileFailureCase{"stalled", HttpResponse::stalled()}));

} // namespace
} // namespace kestrova::test
