#pragma once

#include "platform/Result.h"

#include <QString>

namespace kestrova {

// Opens a local file with the desktop's default application for its type.
class DefaultAppOpener {
public:
    virtual ~DefaultAppOpener() = default;
    // The outcome only says whether the request was handed over, not whether an application showed it.
    virtual Result<> openFile(const QString &path) = 0;
};

} // namespace kestrova
