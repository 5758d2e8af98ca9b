#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

namespace kestrova {

// Writes a file where the user chose to save it. The file is replaced whole or not at all, and a
// refusal says why in French (the folder, the rights, the disk), for the window to show.
class UserFileWriter {
public:
    static Result<> write(const QString &path, const QByteArray &bytes);
};

} // namespace kestrova
