#include "platform/files/DesktopDefaultAppOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace kestrova {

bool DesktopDefaultAppOpener::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace kestrova
