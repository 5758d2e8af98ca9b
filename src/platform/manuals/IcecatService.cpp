/*
 * Builds the HTTP requests of the manual search from the settings: a catalogue lookup, two search
 * engines' result pages and a download, each an unstarted HttpFetch parented to the caller's
 * owner. All share one options policy that allows only public addresses except on the three
 * configured endpoints; they differ in idle time-out, deadline, size cap and, for result pages,
 * headers. Query strings go through withQuery so that search terms cannot break out of their
 * parameter.
 */
#include "platform/manuals/IcecatService.h"

#include "platform/http/HttpFetch.h"
#include "platform/manuals/ManualSearch.h"

namespace kestrova {

IcecatService::IcecatService(ManualFinderSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
}

ManualSearch *IcecatService::findManualURL(const ManualSearchTerms &terms, QObject *owner)
{
    // The search gets this service by reference and the owner as its parent; the caller connects
    // to it and then starts it.
    return new ManualSearch(*this, terms, owner);
}

HttpFetch::Options IcecatService::options(std::chrono::milliseconds timeout,
                                          std::chrono::milliseconds deadline, qint64 maxBytes) const
{
    HttpFetch::Options options;
    // HttpFetch's constructor clamps these to its minimum and maximum time-out, so a setting of
    // zero becomes one millisecond.
    options.timeout = timeout;
    options.deadline = deadline;
    options.maxBytes = maxBytes;
    options.maxRedirects = m_settings.maxRedirects;
    // Addresses found in replies lead anywhere; only the configured services may be local.
    options.publicOnly = true;
    options.trustedOrigins = {m_settings.catalogueEndpoint, m_settings.duckDuckGoEndpoint,
                              m_settings.googleEndpoint};
    return options;
}

HttpFetch *IcecatService::fetchData(const QUrl &url, QObject *owner)
{
    return new HttpFetch(
        url, options(m_settings.downloadTimeout, m_settings.downloadDeadline, m_settings.downloadLimit),
        owner);
}

HttpFetch *IcecatService::searchIcecat(const QString &brand, const QString &productCode, QObject *owner)
{
    const HttpFetch::Options options =
        this->options(m_settings.catalogueTimeout, m_settings.lookupDeadline, m_settings.pageLimit);
    // Brand and product code go in as separate parameters, each percent-encoded, next to the
    // account name and a fixed French language.
    const QUrl url =
        withQuery(m_settings.catalogueEndpoint, {{QStringLiteral("UserName"), m_settings.catalogueAccount},
                                                 {QStringLiteral("Language"), QStringLiteral("fr")},
                                                 {QStringLiteral("Brand"), brand},
                                                 {QStringLiteral("ProductCode"), productCode},
                                                 {QStringLiteral("output"), QStringLiteral("productJSON")}});
    return new HttpFetch(url, options, owner);
}

HttpFetch *IcecatService::searchDuckDuckGo(const QString &query, QObject *owner)
{
    return resultPage(m_settings.duckDuckGoEndpoint, query, m_settings.duckDuckGoUserAgent,
                      m_settings.duckDuckGoAccept, m_settings.duckDuckGoAcceptLanguage, owner);
}

HttpFetch *IcecatService::searchGoogle(const QString &query, QObject *owner)
{
    return resultPage(m_settings.googleEndpoint, query, m_settings.googleUserAgent, m_settings.googleAccept,
                      m_settings.googleAcceptLanguage, owner);
}

HttpFetch *IcecatService::resultPage(const QUrl &endpoint, const QString &query, const QString &userAgent,
                                     const QString &accept, const QString &acceptLanguage, QObject *owner)
{
    HttpFetch::Options options =
        this->options(m_settings.resultPageTimeout, m_settings.lookupDeadline, m_settings.pageLimit);
    // Only result pages send these headers, taken from the settings of the engine asked and sent
    // as UTF-8 bytes.
    options.headers = {{"User-Agent", userAgent.toUtf8()},
                       {"Accept", accept.toUtf8()},
                       {"Accept-Language", acceptLanguage.toUtf8()}};
    return new HttpFetch(withQuery(endpoint, {{QStringLiteral("q"), query}}), options, owner);
}

QUrl IcecatService::withQuery(QUrl endpoint, const QList<QPair<QString, QString>> &items)
{
    QStringList pairs;
    // toPercentEncoding leaves only unreserved ASCII unescaped, so the Latin-1 conversion loses
    // nothing; "A&B +1" becomes "A%26B%20%2B1".
    for (const auto &[key, value] : items)
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
    // Any query the endpoint already carried is replaced, not extended.
    endpoint.setQuery(pairs.join(u'&'), QUrl::StrictMode);
    return endpoint;
}

} // namespace kestrova
