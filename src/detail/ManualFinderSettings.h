#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

namespace kestrova {

class Preferences;

// Where the manual finder looks and how it presents itself; each value can be overridden in the
// preferences under the key named next to it.
struct ManualFinderSettings {
    QUrl catalogueEndpoint{QStringLiteral("https://live.icecat.biz/api")}; // manualCatalogueEndpoint
    // The catalogue's public open-access account.
    QString catalogueAccount{QStringLiteral("openIcecat-live")};                  // manualCatalogueAccount
    QUrl duckDuckGoEndpoint{QStringLiteral("https://html.duckduckgo.com/html/")}; // manualDuckDuckGoEndpoint
    QUrl googleEndpoint{QStringLiteral("https://www.google.com/search")};         // manualGoogleEndpoint
    // The browser's web search when nothing usable was found.
    QUrl webSearchPage{QStringLiteral("https://www.google.com/search")}; // manualWebSearchPage

    QString duckDuckGoUserAgent{QStringLiteral( // manualDuckDuckGoUserAgent
        "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
        "Mobile/15E148")};
    QString duckDuckGoAccept{QStringLiteral("text/html,application/xhtml+xml")}; // manualDuckDuckGoAccept
    QString duckDuckGoAcceptLanguage{QStringLiteral("fr-FR,fr;q=0.9")}; // manualDuckDuckGoAcceptLanguage
    QString googleUserAgent{QStringLiteral(                             // manualGoogleUserAgent
        "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/120.0.0.0 Safari/537.36")};
    QString googleAccept{QStringLiteral("text/html")};                       // manualGoogleAccept
    QString googleAcceptLanguage{QStringLiteral("fr-FR,fr;q=0.9,en;q=0.8")}; // manualGoogleAcceptLanguage

    // Idle time-outs, in milliseconds in the preferences, kept from 1 s to 10 min.
    std::chrono::milliseconds catalogueTimeout{60000};  // manualCatalogueTimeout
    std::chrono::milliseconds resultPageTimeout{15000}; // manualResultPageTimeout
    std::chrono::milliseconds downloadTimeout{30000};   // manualDownloadTimeout
    static constexpr std::chrono::milliseconds minTimeout{1000};
    static constexpr std::chrono::milliseconds maxTimeout{10 * 60 * 1000};
    // Whole-request deadlines: a lookup or a page, and the manual's download.
    std::chrono::milliseconds lookupDeadline{120000};
    std::chrono::milliseconds downloadDeadline{10 * 60 * 1000};

    // Larger downloads are cut off and reported as failed.
    qint64 downloadLimit = 50 * 1024 * 1024;
    // Result pages and catalogue replies are a few hundred kilobytes; larger ones are no answer.
    qint64 pageLimit = 4 * 1024 * 1024;
    int maxRedirects = 5;

    static ManualFinderSettings from(const Preferences &preferences);
};

} // namespace kestrova
