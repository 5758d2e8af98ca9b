/*
 * Returns Qt's writable per-user application data location as it is.
 */
#include "platform/DataDirectory.h"

#include <QStandardPaths>

namespace kestrova {

QString dataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace kestrova
