#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

namespace kestrova {

// Writes a file where the user chose to save it. Every byte reaches the disk before the file
// takes the chosen name: the file is replaced whole or not at all, and a refusal says why in
// French (the folder, the rights, the disk, the size), for the window to show.
class UserFileWriter {
public:
    static Result<> write(const QString &path, const QByteArray &bytes);
};

} // namespace kestrova
