#pragma once

#include "platform/files/DesktopFiles.h"

namespace kestrova {

// The real desktop: default applications and the file dialog, which needs widgets.
DesktopFiles &systemDesktopFiles();

} // namespace kestrova
