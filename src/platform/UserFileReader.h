#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

namespace kestrova {

// Reads a file the user chose. Only regular files up to a size cap are read, so a
// device, a FIFO or a huge file can neither hang nor exhaust the application.
class UserFileReader {
public:
    static constexpr qint64 maxBytes = 50 * 1024 * 1024;

    // The bytes, or why they were not read (English, for diagnostics).
    static Result<QByteArray> read(const QString &path);
    // A file of the application's own folder: as read(), within `limit`, and never through a
    // symbolic link, which could lead out of the folder.
    static Result<QByteArray> readOwn(const QString &path, qint64 limit);

private:
    static Result<QByteArray> readRegular(const QString &path, qint64 limit, int openFlags);
};

} // namespace kestrova
