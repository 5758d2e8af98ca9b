#include "platform/UserFileReader.h"

#include "platform/SystemError.h"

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

Failure refused(const QString &path, int error)
{
    return Failure{QStringLiteral("Le fichier «\u00A0%1\u00A0» n'a pas pu être lu : %2 (%3).")
                       .arg(path, SystemError::cause(error), SystemError::name(error))};
}

Failure notAFile(const QString &path)
{
    return Failure{QStringLiteral("«\u00A0%1\u00A0» n'est pas un fichier ordinaire.").arg(path)};
}

Failure tooLarge(const QString &path, qint64 limit)
{
    constexpr qint64 mebibyte = 1024 * 1024;
    const QString size = limit >= mebibyte ? QStringLiteral("%1 Mo").arg(limit / mebibyte)
                                           : QStringLiteral("%1 octets").arg(limit);
    return Failure{
        QStringLiteral("Le fichier «\u00A0%1\u00A0» dépasse la taille acceptée (%2).").arg(path, size)};
}

// What the type and size of a file tell: none when they let it be read.
std::optional<Failure> refusalOf(const QString &path, const struct stat &info, qint64 limit)
{
    if (!S_ISREG(info.st_mode))
        return notAFile(path);
    if (info.st_size > limit)
        return tooLarge(path, limit);
    return std::nullopt;
}

} // namespace

Result<QByteArray> UserFileReader::read(const QString &path)
{
    return readRegular(path, maxBytes, 0);
}

std::optional<Failure> UserFileReader::refusal(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return refused(path, errno);
    return refusalOf(path, info, maxBytes);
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
        return refused(path, errno);
    // Checked on the open descriptor, so the file cannot be swapped between check and read.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return notAFile(path);
    if (const std::optional<Failure> refusal = refusalOf(path, info, limit))
        return *refusal;

    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly))
        return refused(path, errno);
    // One byte more than allowed tells a file that grew after the check.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(path, errno);
    if (bytes.size() > limit)
        return tooLarge(path, limit);
    return bytes;
}

} // namespace kestrova
