#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kestrova {

// Reads a file the user chose. Only regular files up to a size cap are read, so a
// device, a FIFO or a huge file can neither hang nor exhaust the application.
class UserFileReader {
public:
    static constexpr qint64 maxBytes = 50 * 1024 * 1024;

    struct Outcome {
        std::optional<QByteArray> bytes;
        QString error; // English, for diagnostics
    };

    static Outcome read(const QString &path);
};

} // namespace kestrova
