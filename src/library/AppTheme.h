#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kestrova {

// Appearance choice; its raw value is what "appTheme" stores.
enum class AppTheme { system, light, dark };

const QList<AppTheme> &allAppThemes();
QString rawValue(AppTheme theme);
std::optional<AppTheme> appThemeFromRawValue(const QString &raw);
QString displayName(AppTheme theme);

} // namespace kestrova
