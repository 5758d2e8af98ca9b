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
};

} // namespace kestrova
