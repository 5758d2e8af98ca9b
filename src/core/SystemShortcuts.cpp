/*
 * Describes the application's three system shortcuts in one static table and maps between them,
 * their launch flags and the preference each one leaves for the running instance. Performing a
 * shortcut writes its pending key and value to the settings and syncs them.
 */
#include "core/SystemShortcuts.h"

#include "platform/Preferences.h"

namespace kestrova {

const QString SystemShortcuts::pendingFilterKey = QStringLiteral("kestrova.pendingFilter");
const QString SystemShortcuts::pendingActionKey = QStringLiteral("kestrova.pendingAction");
const QString SystemShortcuts::applicationName = QStringLiteral("Kestrova");

namespace {

// Each phrase ends with the application name appended, so "Ouvrir " becomes "Ouvrir " followed by
// that name; the trailing spaces in the texts supply the gap.
QStringList phrases(std::initializer_list<const char *> texts)
{
    QStringList all;
    for (const char *text : texts)
        all << QString::fromUtf8(text) + SystemShortcuts::applicationName;
    return all;
}

} // namespace

const QList<AppShortcut> &SystemShortcuts::appShortcuts()
{
    // shortcut() indexes this list by the intent's integer value, so the entries must stay in the
    // enum's order.
    static const QList<AppShortcut> all{
        {ShortcutIntent::openExpiringWarranties, QStringLiteral("OpenExpiringWarrantiesIntent"),
         QString::fromUtf8("Garanties bientôt expirées"),
         phrases({"Garanties bientôt expirées dans ", "Montre mes garanties qui expirent dans ",
                  "Voir les garanties expirantes dans "}),
         QStringLiteral("Garanties expirantes"), QStringLiteral("clock.fill"), pendingFilterKey,
         QStringLiteral("expiringSoon"), QStringLiteral("--open-expiring-warranties")},
        {ShortcutIntent::addWarranty, QStringLiteral("AddWarrantyIntent"),
         QStringLiteral("Ajouter une garantie"),
         phrases({"Ajouter une garantie dans ", "Nouvelle garantie dans ", "Créer une garantie dans "}),
         QStringLiteral("Ajouter une garantie"), QStringLiteral("plus.circle.fill"), pendingActionKey,
         QStringLiteral("addWarranty"), QStringLiteral("--add-warranty")},
        {ShortcutIntent::openAllWarranties, QStringLiteral("OpenAllWarrantiesIntent"),
         QStringLiteral("Toutes mes garanties"),
         phrases({"Mes garanties dans ", "Ouvrir ", "Voir mes garanties dans "}),
         QStringLiteral("Mes garanties"), QStringLiteral("shippingbox.fill"), pendingFilterKey,
         QStringLiteral("all"), QStringLiteral("--open-all-warranties")},
    };
    return all;
}

const AppShortcut &SystemShortcuts::shortcut(ShortcutIntent intent)
{
    return appShortcuts().at(int(intent));
}

std::optional<ShortcutIntent> SystemShortcuts::intentForFlag(const QString &flag)
{
    // A linear search: an unknown flag gives nullopt, and if two entries shared a flag the first
    // would win.
    for (const auto &s : appShortcuts()) {
        if (s.launchFlag == flag)
            return s.intent;
    }
    return std::nullopt;
}

QStringList SystemShortcuts::launchFlags()
{
    QStringList flags;
    for (const auto &s : appShortcuts())
        flags << s.launchFlag;
    return flags;
}

Result<> SystemShortcuts::perform(ShortcutIntent intent, Preferences &standardSettings)
{
    const auto &s = shortcut(intent);
    // Two shortcuts share the filter key, so a later one replaces the other's pending filter; the
    // action key is separate.
    standardSettings.setValue(s.pendingKey, s.pendingValue);
    // The running instance reads the key as soon as it hears of the launch.
    return standardSettings.sync();
}

} // namespace kestrova
