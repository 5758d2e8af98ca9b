/*
 * Stores map tiles as files under a root folder, each tile server in a subfolder named by the
 * first 16 hex digits of the SHA-256 of its URL template, laid out as zoom/column/row.tile. read
 * also reports whether the file is younger than the maximum age. write creates owner-only folders
 * level by level and replaces the file atomically through QSaveFile. trim walks the whole root, so
 * it covers every server's folder, and the object keeps nothing in memory but its paths and
 * limits.
 */
#include "platform/maps/TileDiskCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace kestrova {

namespace {

// Larger files are not tiles.
constexpr qint64 maxTileBytes = 2 * 1024 * 1024;
constexpr QFileDevice::Permissions ownerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions ownerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct CachedFile {
    QString path;
    QDateTime modified;
    qint64 size = 0;
};

void removeEmptyFolders(const QString &root)
{
    QDirIterator folders(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList found;
    while (folders.hasNext())
        found << folders.next();
    // Deepest first, so that a folder emptied by its children's removal goes too.
    std::sort(found.begin(), found.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &folder : std::as_const(found))
        QDir().rmdir(folder);
}

} // namespace

TileDiskCache::TileDiskCache(const QString &directory, const QString &urlTemplate, std::chrono::hours maxAge,
                             qint64 maxBytes)
    : m_root(directory)
    , m_maxAge(maxAge)
    , m_maxBytes(maxBytes)
{
    // A changed tile server must not show the old server's tiles.
    const QByteArray server =
        QCryptographicHash::hash(urlTemplate.toUtf8(), QCryptographicHash::Sha256).toHex();
    m_directory = directory + QLatin1Char('/') + QString::fromLatin1(server.left(16));
}

QString TileDiskCache::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tiles");
}

std::optional<TileDiskCache::Entry> TileDiskCache::read(const TileKey &key) const
{
    QFile file(path(key));
    const QFileInfo info(file);
    // A missing file, a folder in its place, or a file over 2 MiB reads as no entry.
    if (!info.isFile() || info.size() > maxTileBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 ageSeconds = info.lastModified().secsTo(QDateTime::currentDateTimeUtc());
    // A modification time in the future gives a negative age, so such a tile counts as stale.
    const bool fresh = ageSeconds >= 0 && ageSeconds < std::chrono::seconds(m_maxAge).count();
    return Entry{file.readAll(), fresh};
}

void TileDiskCache::write(const TileKey &key, const QByteArray &bytes) const
{
    const QString file = path(key);
    if (!makePrivateFolders(QFileInfo(file).path()))
        return;
    QSaveFile out(file);
    // Permissions are set before the bytes are written, and only a complete write is committed;
    // otherwise the temporary file is dropped and the old tile stays.
    if (out.open(QIODevice::WriteOnly) && out.setPermissions(ownerFile) && out.write(bytes) == bytes.size())
        out.commit();
}

bool TileDiskCache::makePrivateFolders(const QString &folder) const
{
    // The cache's own root and everything below it are made owner-only, level by level; a root
    // left readable by an earlier version is closed too.
    if (!QDir().mkpath(m_root) || !QFile::setPermissions(m_root, ownerFolder))
        return false;
    const QStringList levels = QDir(m_root).relativeFilePath(folder).split(u'/', Qt::SkipEmptyParts);
    QString current = m_root;
    for (const QString &level : levels) {
        current += QLatin1Char('/') + level;
        // A failed mkdir still counts when the folder exists afterwards, as when another thread
        // made it in between.
        if (!QFileInfo(current).isDir() && !QDir().mkdir(current, ownerFolder) && !QFileInfo(current).isDir())
            return false;
    }
    return true;
}

void TileDiskCache::trim() const
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const qint64 maxAgeSeconds = std::chrono::seconds(m_maxAge).count();
    QList<CachedFile> kept;
    qint64 total = 0;
    // Hidden is included so that dot-named tile files are counted and removed too.
    QDirIterator files(m_root, {QStringLiteral("*.tile")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo info(files.next());
        const QDateTime modified = info.lastModified();
        // Expired files are removed first and do not count toward the size total.
        if (modified.secsTo(now) >= maxAgeSeconds) {
            QFile::remove(info.filePath());
            continue;
        }
        kept.append({info.filePath(), modified, info.size()});
        total += info.size();
    }
    if (total > m_maxBytes) {
        // Oldest modification first; a file that cannot be removed leaves the total unchanged, so
        // removal goes on with the next.
        std::sort(kept.begin(), kept.end(),
                  [](const CachedFile &a, const CachedFile &b) { return a.modified < b.modified; });
        for (const CachedFile &file : std::as_const(kept)) {
            if (total <= m_maxBytes)
                break;
            if (QFile::remove(file.path))
                total -= file.size;
        }
    }
    removeEmptyFolders(m_root);
}

QString TileDiskCache::path(const TileKey &key) const
{
    // Zoom 3, column 4, row 2 give <m_directory>/3/4/2.tile.
    return QStringLiteral("%1/%2/%3/%4.tile").arg(m_directory).arg(key.zoom).arg(key.x).arg(key.y);
}

} // namespace kestrova
