// Each tab of the settings window, light and dark.
#include "Scene.h"

#include "library/SettingsView.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"

#include <QTabWidget>
#include <QTemporaryDir>

namespace kestrova::screenshots {

namespace {

// An opener that ignores every link, so no settings scene opens a browser.
class NoBrowser final : public UrlOpener {
public:
    void openUrl(const QUrl &, QObject *, Done) override {}
};

// Whether a scene captures the page as shown or a focus tour of it.
enum class Shot { page, focusTour };

// Builds the settings window over preferences kept in a temporary file, with the theme set to
// match the scheme. The tab indexes used by the scenes are 0, 1 and 2, chosen per scene name.
QImage settings(const SceneContext &context, ColorScheme scheme, int tab, bool notificationsEnabled = true,
                Shot shot = Shot::page)
{
    context.setScheme(scheme);
    // The directory is declared before the preferences and the view, so it outlives both, and it
    // is removed on return.
    QTemporaryDir dir;
    Preferences preferences(dir.filePath(QStringLiteral("Kestrova.conf")));
    // Dark scheme writes "dark"; every other scheme writes "light".
    preferences.setAppTheme(scheme == ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light"));
    // The status and message are fixed so every tab shows the same state, whatever this machine
    // would report.
    preferences.setPersistenceStatus(QStringLiteral("local"));
    preferences.setPersistenceError(QStringLiteral("Cloud synchronisation is not available on this system."));
    // The notifications-off scenes pass false here; all others keep the default of true.
    preferences.setNotificationsEnabled(notificationsEnabled);
    NoBrowser browser;
    SettingsView view(preferences, browser);
    // The tab is chosen before sizeHint is read, so the capture size follows the chosen tab's
    // content.
    view.tabs()->setCurrentIndex(tab);
    return shot == Shot::focusTour ? context.focusTour(view, view.sizeHint())
                                   : context.grab(view, view.sizeHint());
}

} // namespace

KESTROVA_SCENE(settings_general_light)
{
    return settings(context, ColorScheme::light, 0);
}

KESTROVA_SCENE(settings_general_dark)
{
    return settings(context, ColorScheme::dark, 0);
}

KESTROVA_SCENE(settings_notifications_light)
{
    return settings(context, ColorScheme::light, 1);
}

KESTROVA_SCENE(settings_notifications_dark)
{
    return settings(context, ColorScheme::dark, 1);
}

KESTROVA_SCENE(settings_notifications_off_light)
{
    return settings(context, ColorScheme::light, 1, false);
}

KESTROVA_SCENE(settings_notifications_off_dark)
{
    return settings(context, ColorScheme::dark, 1, false);
}

KESTROVA_SCENE(settings_about_light)
{
    return settings(context, ColorScheme::light, 2);
}

KESTROVA_SCENE(settings_about_dark)
{
    return settings(context, ColorScheme::dark, 2);
}

} // namespace kestrova::screenshots

namespace kestrova::screenshots {

KESTROVA_SCENE(settings_focus_general_light)
{
    return settings(context, ColorScheme::light, 0, true, Shot::focusTour);
}

// The dark notifications focus tour runs with notifications off, while the light one keeps them
// on.
KESTROVA_SCENE(settings_focus_notifications_dark)
{
    return settings(context, ColorScheme::dark, 1, false, Shot::focusTour);
}

KESTROVA_SCENE(settings_focus_about_dark)
{
    return settings(context, ColorScheme::dark, 2, true, Shot::focusTour);
}

KESTROVA_SCENE(settings_focus_notifications_light)
{
    return settings(context, ColorScheme::light, 1, true, Shot::focusTour);
}

} // namespace kestrova::screenshots
