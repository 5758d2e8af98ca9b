#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

namespace kestrova {

// Writes a file the person keeps: one saved where they chose, or one the application keeps for
// them. Every byte reaches the disk before the file takes its name: the file is replaced whole or
// not at all, and a refusal says why in French (the folder, the rights, the disk, the size), for
// the window to show.
class UserFileWriter {
public:
    enum class Readers {
        // Those of the file replaced; for a new file, those the user's umask allows.
        asBefore,
        // The user alone, whoever could read the file replaced.
        ownerOnly,
    };

    [[nodiscard]] static Result<> write(const QString &path, const QByteArray &bytes,
                                        Readers readers = Readers::asBefore);
};

} // namespace kestrova
