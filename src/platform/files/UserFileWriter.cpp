#include "platform/files/UserFileWriter.h"

#include "platform/files/FileSizeLimit.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova {

namespace {

// What the person can mend, read from the system's own reason.
QString cause(int error, const QString &path)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EFBIG:
        return QStringLiteral("le fichier dépasse la taille qu'accepte ce système");
    case EROFS:
        return QStringLiteral("le disque choisi est en lecture seule");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("le dossier choisi n'existe pas");
    case EISDIR:
        return QStringLiteral("un dossier porte déjà ce nom");
    case EACCES:
    case EPERM:
        return QFileInfo(QFileInfo(path).absolutePath()).isWritable()
                   ? QStringLiteral("le fichier existant n'est pas accessible en écriture")
                   : QStringLiteral("le dossier choisi n'est pas accessible en écriture");
    default:
        return QStringLiteral("le système a refusé l'écriture");
    }
}

Failure refusal(int error, const QString &path)
{
    // The error's name, not its message: the message follows the system's language.
    const char *name = ::strerrorname_np(error);
    const QString what = name ? QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(error)
                              : QStringLiteral("errno %1").arg(error);
    return Failure{QStringLiteral("Le fichier n'a pas pu être enregistré : ") + cause(error, path) +
                   QStringLiteral(". Rien n'a été écrit à cet emplacement.\n\nDétails techniques :\n") +
                   what + QStringLiteral(", ") + path};
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A new file beside the target, under a name of its own: the target is only replaced by a rename
// once every byte is on the disk.
int openTemporary(const QString &target, QByteArray &name, mode_t mode)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = QFile::encodeName(
            info.absolutePath() + QStringLiteral("/.") + info.fileName() +
            QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The folder's entry of the rename reaches the disk too; a folder that cannot be synced keeps it
// in the system's cache, as any other program's save.
void syncFolderOf(const QString &target)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Result<> UserFileWriter::write(const QString &path, const QByteArray &bytes, Readers readers)
{
    // Main has done so already; a tool or a test that writes through here may not have.
    surviveFileSizeLimit();
    // Like a save by any program, a link chosen as the destination saves into the file it names.
    const QFileInfo chosen(path);
    const QString target = chosen.isSymLink() ? chosen.symLinkTarget() : path;
    const QByteArray encodedTarget = QFile::encodeName(target);
    struct stat existing {};
    const bool replaces = ::stat(encodedTarget.constData(), &existing) == 0;
    if (replaces && S_ISDIR(existing.st_mode))
        return refusal(EISDIR, path);
    if (replaces && ::access(encodedTarget.constData(), W_OK) != 0)
        return refusal(errno, path);
    const bool ownerOnly = readers == Readers::ownerOnly;
    QByteArray temporary;
    // A private file is private from its creation: others never read it, not even empty.
    const int fd = openTemporary(target, temporary, ownerOnly ? S_IRUSR | S_IWUSR : 0666);
    if (fd < 0)
        return refusal(errno, path);
    const bool readersKept = ownerOnly || !replaces || ::fchmod(fd, existing.st_mode & 07777) == 0;
    bool whole = readersKept && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && whole) {
        whole = false;
        error = errno;
    }
    if (whole && ::rename(temporary.constData(), encodedTarget.constData()) == 0) {
        syncFolderOf(target);
        return {};
    }
    if (whole)
        error = errno;
    ::unlink(temporary.constData());
    return refusal(error, path);
}

} // namespace kestrova
