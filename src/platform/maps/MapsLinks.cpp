/*
 * Builds links to the configured maps web site by replacing its path with "/" and its query with
 * one already percent-encoded, after encoding free text and printing coordinates the same way in
 * every locale.
 */
#include "platform/maps/MapsLinks.h"

#include <QLocale>

namespace kestrova {

namespace {

// A value inside one query item: "&", "=", "+" and "#" must not end it early.
QString queryValue(const QString &text)
{
    // Percent-encodes everything outside the unreserved characters, so "A&B" becomes "A%26B".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

MapsLinks::MapsLinks(QUrl webAddress)
    : m_webAddress(std::move(webAddress))
{
}

QUrl MapsLinks::search(const QString &text) const
{
    return withQuery(QStringLiteral("q=") + queryValue(text));
}

QUrl MapsLinks::place(const GeoCoordinate &coordinate, const QString &name) const
{
    return withQuery(QStringLiteral("ll=") + coordinateText(coordinate.latitude) + QLatin1Char(',') +
                     coordinateText(coordinate.longitude) + QStringLiteral("&q=") + queryValue(name));
}

QString MapsLinks::coordinateText(double degrees)
{
    // QString::number ignores the locale: always a full stop.
    return QString::number(degrees, 'g', QLocale::FloatingPointShortest);
}

QUrl MapsLinks::withQuery(const QString &encodedQuery) const
{
    // An address without a scheme or host gives an empty QUrl rather than a relative link.
    if (!m_webAddress.isValid() || m_webAddress.scheme().isEmpty() || m_webAddress.host().isEmpty())
        return {};
    QUrl url = m_webAddress;
    url.setPath(QStringLiteral("/"));
    url.setFragment({});
    url.setQuery(encodedQuery, QUrl::StrictMode);
    return url;
}

} // namespace kestrova
