/*
 * Maps the app's theme setting to a colour scheme: an exact "light" or "dark" wins, and any other
 * value defers to the desktop, where any preference other than dark gives light.
 */
#include "core/ColorScheme.h"

namespace kestrova {

std::optional<ColorScheme> selectedColorScheme(const QString &appTheme)
{
    if (appTheme == QLatin1String("light"))
        return ColorScheme::light;
    if (appTheme == QLatin1String("dark"))
        return ColorScheme::dark;
    return std::nullopt;
}

ColorScheme effectiveColorScheme(const QString &appTheme, DesktopAppearance::Preference desktop)
{
    if (const auto chosen = selectedColorScheme(appTheme))
        return *chosen;
    return desktop == DesktopAppearance::Preference::dark ? ColorScheme::dark : ColorScheme::light;
}

} // namespace kestrova
