#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace kestrova {

bool DesktopUrlOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace kestrova
