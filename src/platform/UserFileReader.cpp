#include "platform/UserFileReader.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova {

namespace {

// Closes the descriptor on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

Failure failure(const QString &error)
{
    return Failure{error};
}

} // namespace

Result<QByteArray> UserFileReader::read(const QString &path)
{
    return readRegular(path, maxBytes, 0);
}

Result<QByteArray> UserFileReader::readOwn(const QString &path, qint64 limit)
{
    return readRegular(path, limit, O_NOFOLLOW);
}

Result<QByteArray> UserFileReader::readRegular(const QString &path, qint64 limit, int openFlags)
{
    // Non-blocking open so that a FIFO cannot stall us before the type check.
    const QByteArray encoded = QFile::encodeName(path);
    FileDescriptor fd(::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | openFlags));
    if (fd.get() < 0)
        return failure(
            QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
    // Checked on the open descriptor, so the file cannot be swapped between check and read.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return failure(QStringLiteral("%1 is not a regular file").arg(path));
    if (info.st_size > limit)
        return failure(QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(limit));

    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly))
        return failure(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // One byte more than allowed tells a file that grew after the check.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return failure(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    if (bytes.size() > limit)
        return failure(QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(limit));
    return bytes;
}

} // namespace kestrova
