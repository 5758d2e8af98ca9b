#pragma once

#include "platform/DesktopAppearance.h"

#include <QString>

#include <optional>

namespace kestrova {

enum class ColorScheme { light, dark };

// "light" and "dark" choose a scheme (exact comparison); any other value follows the system.
std::optional<ColorScheme> selectedColorScheme(const QString &appTheme);

// The scheme to draw with: the chosen one, else the desktop's preference, else light.
ColorScheme effectiveColorScheme(const QString &appTheme, DesktopAppearance::Preference desktop);

} // namespace kestrova
