#pragma once

#include "platform/UrlOpener.h"

#include <QString>

namespace kestrova {

// Opens a local file with the desktop's default application for its type.
class DefaultAppOpener {
public:
    virtual ~DefaultAppOpener() = default;
    // `done` hears, through the event loop and only while `context` lives, whether an
    // application took the file.
    virtual void openFile(const QString &path, QObject *context, UrlOpener::Done done) = 0;
};

} // namespace kestrova
