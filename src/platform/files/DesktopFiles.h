#pragma once

#include "platform/files/DefaultAppOpener.h"
#include "platform/files/SavePanel.h"

namespace kestrova {

// The two desktop services that attachment views need, handed down together.
struct DesktopFiles {
    DefaultAppOpener &opener;
    SavePanel &savePanel;
};

} // namespace kestrova
