#include "platform/files/DesktopDefaultAppOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace kestrova {

Result<> DesktopDefaultAppOpener::openFile(const QString &path)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return Failure{QStringLiteral("no application took the file")};
    return {};
}

} // namespace kestrova
