#pragma once

#include "core/ColorScheme.h"

#include <QPalette>

namespace kestrova {

// The Fusion palettes of the light and dark schemes.
QPalette themePalette(ColorScheme scheme);

} // namespace kestrova
