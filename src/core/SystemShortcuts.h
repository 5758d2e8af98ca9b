#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

class Preferences;

// The three actions offered to the desktop: each leaves a pending filter or action in the
// standard settings and brings the main window forward, which then acts on it.
enum class ShortcutIntent { openExpiringWarranties, addWarranty, openAllWarranties };

struct AppShortcut {
    ShortcutIntent intent;
    QString intentName;
    QString title;
    QStringList phrases;
    QString shortTitle;
    QString symbolName;
    QString pendingKey;
    QString pendingValue;
    // The command-line flag the desktop entry's action runs.
    QString launchFlag;
};

class SystemShortcuts {
public:
    static const QString pendingFilterKey;
    static const QString pendingActionKey;
    static const QString applicationName;

    // In the order they are offered.
    static const QList<AppShortcut> &appShortcuts();
    static const AppShortcut &shortcut(ShortcutIntent intent);
    static std::optional<ShortcutIntent> intentForFlag(const QString &flag);
    static QStringList launchFlags();

    // What the shortcut's intent does: replaces its pending key's value and nothing else.
    [[nodiscard]] static Result<> perform(ShortcutIntent intent, Preferences &standardSettings);
};

} // namespace kestrova
