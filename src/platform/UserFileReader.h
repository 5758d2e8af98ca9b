#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kestrova {

// Reads a file the user chose. Only regular files up to a size cap are read, so a
// device, a FIFO or a huge file can neither hang nor exhaust the application.
class UserFileReader {
public:
    static constexpr qint64 maxBytes = 50 * 1024 * 1024;

    // The bytes, or why they were not read, in French: the window may show it.
    static Result<QByteArray> read(const QString &path);
    // A file of the application's own folder: as read(), within `limit`, and never through a
    // symbolic link, which could lead out of the folder.
    static Result<QByteArray> readOwn(const QString &path, qint64 limit);
    // Why read() would refuse the file, as far as its type and size tell without opening it.
    static std::optional<Failure> refusal(const QString &path);

private:
    static Result<QByteArray> readRegular(const QString &path, qint64 limit, int openFlags);
};

} // namespace kestrova
