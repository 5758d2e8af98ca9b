#include "platform/PrivateSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kestrova {

void makeSettingsFilePrivate(const QString &path)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.exists()) {
        file.setPermissions(ownerOnly);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // NewOnly: never open a file or link that appeared under this name meanwhile.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        file.close();
}

} // namespace kestrova
