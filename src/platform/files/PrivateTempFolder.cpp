#include "platform/files/PrivateTempFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

namespace kestrova {

namespace {

const QString kLockName = QStringLiteral(".owner.lock");
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Makes `path` (and missing parents) a folder only the user can enter.
bool makePrivateFolder(const QString &path)
{
    return QDir().mkpath(path) && QFile::setPermissions(path, kOwnerFolder);
}

} // namespace

PrivateTempFolder::PrivateTempFolder(QString base)
    : m_base(std::move(base))
{
}

PrivateTempFolder::~PrivateTempFolder()
{
    if (m_path.isEmpty())
        return;
    m_lock->unlock();
    QDir(m_path).removeRecursively();
}

QString PrivateTempFolder::path()
{
    if (!m_path.isEmpty() || m_base.isEmpty() || !makePrivateFolder(m_base))
        return m_path;
    const QString folder = QDir(m_base).filePath(QUuid::createUuid().toString(QUuid::Id128));
    if (!makePrivateFolder(folder))
        return {};
    // The lock tells a later sweep whether the owning process still runs.
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kLockName));
    if (!lock->tryLock(0)) {
        QDir(folder).removeRecursively();
        return {};
    }
    m_lock = std::move(lock);
    m_path = folder;
    return m_path;
}

void PrivateTempFolder::sweepStale() const
{
    const QDir base(m_base);
    for (const QString &name : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString folder = base.filePath(name);
        if (folder == m_path)
            continue;
        // A lock left by a process that is gone counts as stale and can be taken.
        QLockFile lock(QDir(folder).filePath(kLockName));
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        QDir(folder).removeRecursively();
    }
}

QString PrivateTempFolder::defaultBase()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("kestrova"));
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("tmp"));
}

PrivateTempFolder &PrivateTempFolder::application()
{
    static PrivateTempFolder folder;
    return folder;
}

Result<> writePrivateFile(const QString &path, const QByteArray &bytes)
{
    QFile::remove(path);
    QFile file(path);
    // NewOnly with owner-only permissions: the file never exists with wider rights.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(bytes) == bytes.size() && file.flush();
    if (written)
        return {};
    const Failure failure{file.errorString()};
    file.remove();
    return failure;
}

} // namespace kestrova
