#pragma once

#include "platform/BackgroundWork.h"
#include "platform/maps/TileDiskCache.h"
#include "platform/maps/TileSource.h"

#include <QList>
#include <QSet>
#include <QThread>

#include <chrono>
#include <utility>

namespace kestrova {

// Tiles from a tile server whose address is a template with {z}, {x} and {y}, kept in a
// disk cache and reused while fresh. A tile that cannot be had is reported as failed. A few
// downloads run at once, the others wait their turn; going, the source drops those waiting and
// ends those under way. Files and pictures are read on threads of its own, which it joins when
// it goes.
class HttpTileSource final : public TileSource {
    Q_OBJECT

public:
    HttpTileSource(QString urlTemplate, QByteArray userAgent, QString cacheDirectory,
                   std::chrono::milliseconds timeout = std::chrono::seconds(15), QObject *parent = nullptr);

    void requestTile(const TileKey &key) override;

    QUrl tileAddress(const TileKey &key) const;

private:
    void download(const TileKey &key, const QImage &stale);
    void startDownloads();
    void fetch(const TileKey &key, const QImage &stale);
    void deliver(const TileKey &key, const QImage &image);
    void trimCache();

    QString m_template;
    QByteArray m_userAgent;
    TileDiskCache m_cache;
    std::chrono::milliseconds m_timeout;
    QSet<TileKey> m_pending;
    // Tiles to download, with the stale picture to fall back on, in the order asked.
    QList<std::pair<TileKey, QImage>> m_waiting;
    int m_downloading = 0;
    int m_writesSinceTrim = 0;
    JoinedThreadPool m_files{QThread::idealThreadCount()};
};

} // namespace kestrova
