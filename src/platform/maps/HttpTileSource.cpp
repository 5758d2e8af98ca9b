#include "platform/maps/HttpTileSource.h"

#include "platform/BackgroundWork.h"
#include "platform/http/HttpFetch.h"

#include <QBuffer>
#include <QImageReader>

namespace kestrova {

namespace {

constexpr qint64 maxTileBytes = 1024 * 1024;
// Tiles are 256 or 512 pixels square; anything far larger is not one.
constexpr int maxTileSide = 1024;
// The disk cache is trimmed when a map opens and again after this many new tiles.
constexpr int writesBetweenTrims = 256;
// Downloads under way at once: a tile server that hangs holds no more of the threads every
// lookup shares, and the tiles of a map just left wait here rather than there.
constexpr int maxDownloads = 4;

QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxTileSide || size.height() > maxTileSide)
        return {};
    return reader.read();
}

struct CachedImage {
    QImage image;
    bool fresh = false;
};

} // namespace

HttpTileSource::HttpTileSource(QString urlTemplate, QByteArray userAgent, QString cacheDirectory,
                               std::chrono::milliseconds timeout, QObject *parent)
    : TileSource(parent)
    , m_template(std::move(urlTemplate))
    , m_userAgent(std::move(userAgent))
    , m_cache(cacheDirectory, m_template)
    , m_timeout(timeout)
{
    trimCache();
}

void HttpTileSource::trimCache()
{
    m_writesSinceTrim = 0;
    const TileDiskCache cache = m_cache;
    m_files.start([cache] { cache.trim(); });
}

QUrl HttpTileSource::tileAddress(const TileKey &key) const
{
    QString address = m_template;
    address.replace(QLatin1String("{z}"), QString::number(key.zoom))
        .replace(QLatin1String("{x}"), QString::number(key.x))
        .replace(QLatin1String("{y}"), QString::number(key.y));
    return QUrl(address);
}

void HttpTileSource::requestTile(const TileKey &key)
{
    if (m_pending.contains(key))
        return;
    m_pending.insert(key);
    // Files and pictures are read off the interface thread.
    const TileDiskCache cache = m_cache;
    runInBackground<CachedImage>(
        &m_files, this,
        [cache, key] {
            const std::optional<TileDiskCache::Entry> entry = cache.read(key);
            return entry ? CachedImage{decode(entry->bytes), entry->fresh} : CachedImage{};
        },
        [this, key](const CachedImage &cached) {
            if (cached.fresh && !cached.image.isNull())
                deliver(key, cached.image);
            else
                download(key, cached.image);
        });
}

void HttpTileSource::download(const TileKey &key, const QImage &stale)
{
    m_waiting.append({key, stale});
    startDownloads();
}

void HttpTileSource::startDownloads()
{
    while (m_downloading < maxDownloads && !m_waiting.isEmpty()) {
        const auto [key, stale] = m_waiting.takeFirst();
        ++m_downloading;
        fetch(key, stale);
    }
}

void HttpTileSource::fetch(const TileKey &key, const QImage &stale)
{
    HttpFetch::Options options;
    options.headers = {{QByteArrayLiteral("User-Agent"), m_userAgent}};
    options.timeout = m_timeout;
    options.maxBytes = maxTileBytes;
    // The configured tile server may be local; where it redirects to must be public.
    options.publicOnly = true;
    options.trustedOrigins = {QUrl(m_template)};
    auto *fetch = new HttpFetch(tileAddress(key), std::move(options), this);
    connect(fetch, &HttpFetch::finished, this, [this, fetch, key, stale](const HttpResult &result) {
        fetch->deleteLater();
        --m_downloading;
        startDownloads();
        if (!result || result->status != 200) {
            deliver(key, stale);
            return;
        }
        const QByteArray bytes = result->body;
        const TileDiskCache cache = m_cache;
        runInBackground<QImage>(
            &m_files, this,
            [cache, key, bytes] {
                QImage image = decode(bytes);
                if (!image.isNull())
                    cache.write(key, bytes);
                return image;
            },
            [this, key, stale](const QImage &image) {
                if (!image.isNull() && ++m_writesSinceTrim >= writesBetweenTrims)
                    trimCache();
                deliver(key, image.isNull() ? stale : image);
            });
    });
    fetch->start();
}

void HttpTileSource::deliver(const TileKey &key, const QImage &image)
{
    m_pending.remove(key);
    if (image.isNull())
        emit tileFailed(key);
    else
        emit tileReady(key, image);
}

} // namespace kestrova
