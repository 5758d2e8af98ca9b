#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace kestrova {

struct AboutLink {
    QString title;
    QUrl url;
};

// The version and the three web pages of the "À propos" tab.
class AboutInfo {
public:
    // "1.2 (45)" with a build number, "1.2" without, "1.0" when nothing is known.
    static QString appVersion(const std::optional<QString> &shortVersion,
                              const std::optional<QString> &build);
    // The version this binary was built as.
    static QString appVersion();

    // With a site address, its root, "/privacy" and "/terms"; without one, the pages
    // shipped with the application in pagesDirectory.
    static QList<AboutLink> links(const QString &siteUrl, const QString &pagesDirectory);
    // The links for this build: the configured site, or the shipped pages.
    static QList<AboutLink> links();

    // The shipped pages: next to an installed binary (<prefix>/share/kestrova/pages), in a
    // build tree (<build>/share/kestrova/pages), or in the XDG data directories.
    static QString pagesDirectory(const QString &applicationDirectory);
};

} // namespace kestrova
