/*
 * Parses command-line arguments against one table of options, built once: the app shortcuts'
 * launch flags, then reminder delivery, help and version. The help text is formatted from the same
 * table. parse returns help or version as soon as either appears. Otherwise it returns the first
 * known mode other than window, or a usage error if any unknown option appeared. Arguments that do
 * not look like options, such as links and documents, do not affect the mode.
 */
#include "core/CommandLine.h"

#include "core/SystemShortcuts.h"

#include <algorithm>

namespace kestrova {

namespace {

bool looksLikeOption(const QString &argument)
{
    // A lone "-" is not an option, so it passes as an ordinary argument.
    return argument.size() > 1 && argument.startsWith(u'-');
}

} // namespace

const QList<CommandLine::Option> &CommandLine::options()
{
    static const QList<Option> table = [] {
        QList<Option> rows;
        for (const AppShortcut &shortcut : SystemShortcuts::appShortcuts())
            rows.append({shortcut.launchFlag, shortcut.title, Mode::window});
        rows.append({QStringLiteral("--deliver-reminders"),
                     QString::fromUtf8("Affiche les rappels arrivés à échéance, sans ouvrir de fenêtre"),
                     Mode::deliverReminders});
        rows.append({QStringLiteral("-h"), QStringLiteral("Affiche cette aide"), Mode::help});
        rows.append({QStringLiteral("--help"), QStringLiteral("Affiche cette aide"), Mode::help});
        rows.append({QStringLiteral("--version"), QStringLiteral("Affiche la version"), Mode::version});
        return rows;
    }();
    return table;
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    // Help and version win wherever they stand; otherwise the first unknown option is an error.
    for (const QString &argument : arguments) {
        // The lookup is exact and case-sensitive, so "--help=x" is not --help but an unknown
        // option.
        const auto known = std::find_if(options().cbegin(), options().cend(),
                                        [&](const Option &option) { return option.flag == argument; });
        if (known != options().cend()) {
            if (known->mode == Mode::help || known->mode == Mode::version) {
                line.m_mode = known->mode;
                line.m_unknownOption.clear();
                return line;
            }
            // Only the first known option that changes the mode takes effect. Shortcut flags leave
            // the mode at window, so "--deliver-reminders" still applies after one of them.
            if (line.m_mode == Mode::window)
                line.m_mode = known->mode;
        } else if (looksLikeOption(argument) && line.m_unknownOption.isEmpty()) {
            line.m_unknownOption = argument;
        }
    }
    // An unknown option makes a usage error even after --deliver-reminders.
    if (!line.m_unknownOption.isEmpty())
        line.m_mode = Mode::usageError;
    return line;
}

QString CommandLine::usage()
{
    QString text = QString::fromUtf8("Utilisation : kestrova [OPTION] [LIEN | DOCUMENT…]\n\n"
                                     "Kestrova garde les garanties de vos achats.\n\nOptions :\n");
    for (const Option &option : options())
        text += QStringLiteral("  %1  %2\n").arg(option.flag, -28).arg(option.description);
    text += QString::fromUtf8(
        "\nLiens :\n"
        "  kestrova://filter/expiringSoon  Garanties bientôt expirées\n"
        "  kestrova://filter/active        Garanties actives\n"
        "  kestrova://filter/expired       Garanties expirées\n"
        "  kestrova://filter/all           Toutes les garanties\n"
        "  kestrova://action/add           Ajouter une garantie\n"
        "\nDocuments :\n"
        "  Un ticket ou une facture en PDF, JPEG, PNG ou HEIC, ouvert dans une nouvelle garantie.\n"
        "\nSi Kestrova est déjà ouvert, sa fenêtre reçoit la demande.\n");
    return text;
}

QString CommandLine::versionText()
{
    return QStringLiteral("Kestrova " KESTROVA_VERSION "\n");
}

} // namespace kestrova
