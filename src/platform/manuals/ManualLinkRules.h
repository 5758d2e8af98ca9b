#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kestrova {

// Takes candidate links out of search engines' result pages and rates how likely each one is
// to be the product's manual as a PDF.
class ManualLinkRules final {
public:
    static const QStringList &duckDuckGoLinkPatterns();
    static const QStringList &googleLinkPatterns();
    static const QStringList &excludedURLKeywords();
    static const QStringList &manualURLKeywords();
    static const QStringList &trustedManualDomains();

    // In order of discovery, each address once.
    static QList<QUrl> extractDuckDuckGoLinks(const QString &page);
    static QList<QUrl> extractGoogleLinks(const QString &page);

    // -100 for a financial document, -1 for a page that is neither a PDF nor on a trusted host,
    // otherwise 8 to 58.
    static int scoreCandidate(const QUrl &url, const QString &brand, const QString &reference);

private:
    static QList<QUrl> extractLinks(const QString &page, const QStringList &patterns);
};

} // namespace kestrova
