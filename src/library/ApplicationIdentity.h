#pragma once

#include <QIcon>
#include <QString>

namespace kestrova {

// How the desktop knows the application's windows: the logo as their icon (title bars, task
// bars, the window switcher) and the launcher entry they belong to, which Wayland compositors
// match by the desktop file's name.
class ApplicationIdentity {
public:
    static QString desktopFileName();
    // The logo drawn at the sizes desktops ask for.
    static QIcon logoIcon();
    // Sets both for every window of the process.
    static void install();
};

} // namespace kestrova
