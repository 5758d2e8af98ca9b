/*
 * Maps the AppTheme choice to the raw strings that are stored and to French display names, with
 * system as the fallback in both switches. appThemeFromRawValue inverts rawValue by trying each
 * entry of allAppThemes, so an unknown string gives nullopt.
 */
#include "library/AppTheme.h"

namespace kestrova {

const QList<AppTheme> &allAppThemes()
{
    // Also the order in which the choices are offered: system, light, dark.
    static const QList<AppTheme> all{AppTheme::system, AppTheme::light, AppTheme::dark};
    return all;
}

QString rawValue(AppTheme theme)
{
    switch (theme) {
    case AppTheme::light:
        return QStringLiteral("light");
    case AppTheme::dark:
        return QStringLiteral("dark");
    case AppTheme::system:
        break;
    }
    // Reached for system and for any value outside the listed cases.
    return QStringLiteral("system");
}

std::optional<AppTheme> appThemeFromRawValue(const QString &raw)
{
    for (const AppTheme theme : allAppThemes()) {
        if (raw == rawValue(theme))
            return theme;
    }
    return std::nullopt;
}

QString displayName(AppTheme theme)
{
    switch (theme) {
    case AppTheme::light:
        return QStringLiteral("Clair");
    case AppTheme::dark:
        return QStringLiteral("Sombre");
    case AppTheme::system:
        break;
    }
    return QStringLiteral("Système");
}

} // namespace kestrova
