#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kestrova::test {

// Qt's own dialogs remember their state (a file list's column widths, its last folders) in the
// user's QtProject.conf: a test keeps it in a folder of its own, so that it starts from Qt's
// defaults and leaves the user's file alone.
class PrivateQtSettings {
public:
    PrivateQtSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
    }
    ~PrivateQtSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

private:
    QTemporaryDir m_folder;
};

} // namespace kestrova::test
