/*
 * Picks the starting folder of a file dialog from the remembered last folder, the documents
 * location and home, in that order. remember() stores the chosen file's folder in one
 * function-local static that all dialogs share.
 */
#include "platform/files/DialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kestrova {

namespace {

// Dialogs open on the interface thread only.
QString &lastUsed()
{
    static QString folder;
    return folder;
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString DialogFolder::start()
{
    return startAmong(lastUsed(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                      QDir::homePath());
}

void DialogFolder::remember(const QString &chosenFile)
{
    if (!chosenFile.isEmpty())
        lastUsed() = QFileInfo(chosenFile).absolutePath();
}

QString DialogFolder::startAmong(const QString &lastUsed, const QString &documents, const QString &home)
{
    // A remembered folder that was removed since, or an empty documents location, is skipped.
    for (const QString &folder : {lastUsed, documents})
        if (isFolder(folder))
            return folder;
    return home;
}

} // namespace kestrova
