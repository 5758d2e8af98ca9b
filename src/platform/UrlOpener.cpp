#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace kestrova {

Result<> DesktopUrlOpener::openUrl(const QUrl &url)
{
    if (!QDesktopServices::openUrl(url))
        return Failure{QStringLiteral("no application took the address")};
    return {};
}

} // namespace kestrova
