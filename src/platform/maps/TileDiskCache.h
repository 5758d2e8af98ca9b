#pragma once

#include "platform/maps/TileKey.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace kestrova {

// Tiles kept on disk between runs, one file per tile, in a folder of their own per tile server.
// Safe to use from several threads: every call only reads or atomically replaces one file.
class TileDiskCache {
public:
    struct Entry {
        QByteArray bytes;
        // Younger than the maximum age; an older tile is still shown when the server fails.
        bool fresh = false;
    };

    TileDiskCache(const QString &directory, const QString &urlTemplate,
                  std::chrono::hours maxAge = std::chrono::hours(24 * 7));

    // The cache folder of the user's session: ~/.cache/Kestrova/tiles.
    static QString defaultDirectory();

    std::optional<Entry> read(const TileKey &key) const;
    void write(const TileKey &key, const QByteArray &bytes) const;

private:
    QString path(const TileKey &key) const;

    QString m_directory;
    std::chrono::hours m_maxAge;
};

} // namespace kestrova
