#pragma once

#include <QString>

namespace kestrova {

// Where a file dialog opens: the folder of the file last chosen in one while it is still there,
// else the user's documents folder, else the home folder. A dialog given no folder opens in
// the process's working directory, which means nothing to the person.
class DialogFolder {
public:
    DialogFolder() = delete;

    static QString start();
    // The folder of a file the person chose, opened or saved.
    static void remember(const QString &chosenFile);

    // The first of the three that is an existing folder; `home` otherwise.
    static QString startAmong(const QString &lastUsed, const QString &documents, const QString &home);
};

} // namespace kestrova
