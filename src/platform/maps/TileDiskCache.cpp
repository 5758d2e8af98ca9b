#include "platform/maps/TileDiskCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace kestrova {

namespace {

// Larger files are not tiles.
constexpr qint64 maxTileBytes = 2 * 1024 * 1024;

} // namespace

TileDiskCache::TileDiskCache(const QString &directory, const QString &urlTemplate, std::chrono::hours maxAge)
    : m_maxAge(maxAge)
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
    if (!info.isFile() || info.size() > maxTileBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 ageSeconds = info.lastModified().secsTo(QDateTime::currentDateTimeUtc());
    const bool fresh = ageSeconds >= 0 && ageSeconds < std::chrono::seconds(m_maxAge).count();
    return Entry{file.readAll(), fresh};
}

void TileDiskCache::write(const TileKey &key, const QByteArray &bytes) const
{
    const QString file = path(key);
    if (!QDir().mkpath(QFileInfo(file).path()))
        return;
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size())
        out.commit();
}

QString TileDiskCache::path(const TileKey &key) const
{
    return QStringLiteral("%1/%2/%3/%4.tile").arg(m_directory).arg(key.zoom).arg(key.x).arg(key.y);
}

} // namespace kestrova
