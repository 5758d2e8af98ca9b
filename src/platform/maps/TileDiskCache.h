#pragma once

#include "platform/maps/TileKey.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace kestrova {

// Tiles kept on disk between runs, one file per tile, in a folder of their own per tile server.
// Where the user looked is nobody else's business: folders 0700, files 0600. Safe to use from
// several threads: every call only reads, atomically replaces or removes files.
class TileDiskCache {
public:
    struct Entry {
        QByteArray bytes;
        // Younger than the maximum age; an older tile is still shown when the server fails.
        bool fresh = false;
    };

    static constexpr qint64 defaultMaxBytes = 200LL * 1024 * 1024;

    TileDiskCache(const QString &directory, const QString &urlTemplate,
                  std::chrono::hours maxAge = std::chrono::hours(24 * 7), qint64 maxBytes = defaultMaxBytes);

    // The cache folder of the user's session: ~/.cache/Kestrova/tiles.
    static QString defaultDirectory();

    std::optional<Entry> read(const TileKey &key) const;
    void write(const TileKey &key, const QByteArray &bytes) const;

    // Removes the tiles of every server older than the maximum age, then the oldest ones until
    // the whole cache is within its size. Walks the folder: run it off the interface thread.
    void trim() const;

private:
    QString path(const TileKey &key) const;
    bool makePrivateFolders(const QString &folder) const;

    QString m_root;
    QString m_directory;
    std::chrono::hours m_maxAge;
    qint64 m_maxBytes;
};

} // namespace kestrova
