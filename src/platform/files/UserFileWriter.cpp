#include "platform/files/UserFileWriter.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace kestrova {

namespace {

// QSaveFile says only that it failed; what the person can mend is read from the place itself.
QString cause(const QString &path, qint64 size)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("le dossier choisi n'existe pas");
    if (file.isDir())
        return QStringLiteral("un dossier porte déjà ce nom");
    if (!folder.isWritable())
        return QStringLiteral("le dossier choisi n'est pas accessible en écriture");
    if (file.exists() && !file.isWritable())
        return QStringLiteral("le fichier existant n'est pas accessible en écriture");
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isReadOnly())
        return QStringLiteral("le disque choisi est en lecture seule");
    // System folders such as /proc have no size at all; they are no full disk.
    if (storage.isValid() && storage.bytesTotal() > 0 && storage.bytesAvailable() < size)
        return QStringLiteral("le disque est plein");
    return QStringLiteral("le système a refusé l'écriture");
}

} // namespace

Result<> UserFileWriter::write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    return Failure{QStringLiteral("Le fichier n'a pas pu être enregistré : ") + cause(path, bytes.size()) +
                   QStringLiteral(".\n\nDétails techniques :\n") + file.errorString() + QStringLiteral(", ") +
                   path};
}

} // namespace kestrova
