#pragma once

#include <QString>

namespace kestrova {

// Settings files hold what the user owns (their preferences): only the user may read them.
// QSettings replaces its file through a temporary copy that takes the permissions of the file it
// replaces, so the file is made 0600 before the first write, and an older file left readable by
// others is closed to them.
void makeSettingsFilePrivate(const QString &path);

} // namespace kestrova
