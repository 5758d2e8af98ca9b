#pragma once

#include <QString>

namespace kestrova {

// Opens a local file with the desktop's default application for its type.
class DefaultAppOpener {
public:
    virtual ~DefaultAppOpener() = default;
    // The outcome only says whether the request was handed over, not whether an application showed it.
    virtual bool openFile(const QString &path) = 0;
};

} // namespace kestrova
