/*
 * Opens a local file by passing its file URL to the desktop URL opener.
 */
#include "platform/files/DesktopDefaultAppOpener.h"

#include <QUrl>

namespace kestrova {

void DesktopDefaultAppOpener::openFile(const QString &path, QObject *context, UrlOpener::Done done)
{
    m_desktop.openUrl(QUrl::fromLocalFile(path), context, std::move(done));
}

} // namespace kestrova
