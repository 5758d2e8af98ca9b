#pragma once

#include <QString>

namespace kestrova {

// A system error number said for the window: in French, whatever the system's language, with
// its name for a technical detail.
class SystemError {
public:
    SystemError() = delete;

    // What the person can make of it, in French ("le disque est plein").
    static QString cause(int error);
    // The error's name and number ("ENOSPC 28"), the same in every language.
    static QString name(int error);
};

} // namespace kestrova
