/*
 * Works out the About tab's version string and its three links from build-time macros and the file
 * system. The links point at the configured site when its address is non-empty, otherwise at local
 * HTML files in the pages directory, chosen as the first candidate folder that holds an
 * index.html.
 */
#include "library/AboutInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kestrova {

namespace {

const QString kPagesPath = QStringLiteral("kestrova/pages");

// An empty macro counts as not defined, so appVersion falls back to its defaults instead of
// showing an empty version.
std::optional<QString> definedText(const char *value)
{
    const QString text = QString::fromUtf8(value);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

bool holdsPages(const QString &directory)
{
    return QFileInfo(QDir(directory).filePath(QStringLiteral("index.html"))).isFile();
}

} // namespace

QString AboutInfo::appVersion(const std::optional<QString> &shortVersion, const std::optional<QString> &build)
{
    const QString version = shortVersion.value_or(QStringLiteral("1.0"));
    if (!build)
        return version;
    // With no short version but a build of "45", this gives "1.0 (45)".
    return QStringLiteral("%1 (%2)").arg(version, *build);
}

QString AboutInfo::appVersion()
{
    return appVersion(definedText(KESTROVA_VERSION), definedText(KESTROVA_BUILD_NUMBER));
}

QList<AboutLink> AboutInfo::links(const QString &siteUrl, const QString &pagesDirectory)
{
    const auto address = [&](const QString &sitePath, const QString &page) {
        // The site paths are absolute, so they replace the site address's path: "/privacy"
        // resolved against a site ending in "/app" points at "/privacy" on the same host.
        if (!siteUrl.isEmpty())
            return QUrl(siteUrl).resolved(QUrl(sitePath));
        return QUrl::fromLocalFile(QDir(pagesDirectory).filePath(page));
    };
    return {
        {QStringLiteral("Site web"), address(QStringLiteral("/"), QStringLiteral("index.html"))},
        {QStringLiteral("Politique de confidentialité"),
         address(QStringLiteral("/privacy"), QStringLiteral("privacy.html"))},
        {QStringLiteral("Conditions d'utilisation"),
         address(QStringLiteral("/terms"), QStringLiteral("terms.html"))},
    };
}

QList<AboutLink> AboutInfo::links()
{
    return links(QString::fromUtf8(KESTROVA_SITE_URL),
                 pagesDirectory(QCoreApplication::applicationDirPath()));
}

QString AboutInfo::pagesDirectory(const QString &applicationDirectory)
{
    const QDir dir(applicationDirectory);
    // Searched in order: an installed prefix, a build tree, then each XDG data directory in the
    // order Qt lists them.
    QStringList candidates{
        dir.filePath(QStringLiteral("../share/") + kPagesPath),
        dir.filePath(QStringLiteral("../../share/") + kPagesPath),
    };
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidates.append(QDir(data).filePath(kPagesPath));
    for (const QString &candidate : candidates) {
        if (holdsPages(candidate))
            return QDir::cleanPath(candidate);
    }
    // When no candidate holds index.html, the first one is returned anyway; with the binary in
    // /usr/bin this gives /usr/share/kestrova/pages.
    return QDir::cleanPath(candidates.first());
}

} // namespace kestrova
