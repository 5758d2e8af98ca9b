/*
 * Writes the Overpass QL for a place search and reads the JSON answer back into places. build
 * unions one nwr statement per tag, each limited to a circle around the centre, and asks for tags
 * plus a centre for ways and relations. parse keeps the elements that have a position, sorts them
 * by great-circle distance from the request's centre and cuts the list at its limit. The helpers
 * pull trimmed, capped tag text and the position out of each element.
 */
#include "platform/maps/OverpassQuery.h"

#include "platform/OutsideText.h"
#include "platform/maps/MapsLinks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrova {

namespace {

// Overpass QL string literal.
QString quoted(const QString &text)
{
    QString escaped = text;
    // Backslashes are doubled before quotes are escaped; the other order would also double the
    // backslash just put before each quote.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

std::optional<QString> nonEmpty(const QJsonObject &tags, const char *key)
{
    const QString value = cappedText(tags.value(QLatin1String(key)).toString().trimmed());
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

// "12 Rue de la Paix": the number before the street, as French addresses write it.
std::optional<QString> thoroughfare(const QJsonObject &tags)
{
    const std::optional<QString> street = nonEmpty(tags, "addr:street");
    if (!street)
        return std::nullopt;
    const std::optional<QString> number = nonEmpty(tags, "addr:housenumber");
    // A house number without a street gives no thoroughfare; a street without a number stands
    // alone.
    return number ? *number + QLatin1Char(' ') + *street : *street;
}

std::optional<GeoCoordinate> position(const QJsonObject &element)
{
    // Nodes carry their own position; ways and relations the centre asked for with "out center".
    const QJsonObject source = element.contains(QLatin1String("center"))
                                   ? element.value(QLatin1String("center")).toObject()
                                   : element;
    const QJsonValue latitude = source.value(QLatin1String("lat"));
    const QJsonValue longitude = source.value(QLatin1String("lon"));
    // A position that is missing or sent as a string fails isDouble, and that element is skipped.
    if (!latitude.isDouble() || !longitude.isDouble())
        return std::nullopt;
    return GeoCoordinate{latitude.toDouble(), longitude.toDouble()};
}

} // namespace

QString OverpassQuery::build(const PlaceSearchRequest &request)
{
    const QString around = QStringLiteral("(around:%1,%2,%3)")
                               .arg(MapsLinks::coordinateText(request.radiusMeters),
                                    MapsLinks::coordinateText(request.center.latitude),
                                    MapsLinks::coordinateText(request.center.longitude));
    // The server gives up before the client does, so a slow search ends with its own answer.
    QString query = QStringLiteral("[out:json][timeout:15];\n(\n");
    for (const OsmTag &tag : request.tags)
        query += QStringLiteral("nwr[%1=%2]%3;\n").arg(quoted(tag.key), quoted(tag.value), around);
    query += QStringLiteral(");\nout tags center;\n");
    return query;
}

std::optional<MapPlaceList> OverpassQuery::parse(const QByteArray &json, const PlaceSearchRequest &request)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Text that is not JSON gives an empty document object, so elements is undefined and the
    // answer is refused.
    const QJsonValue elements = document.object().value(QLatin1String("elements"));
    if (!elements.isArray())
        return std::nullopt;
    // A server that ran out of time or memory says so here and may have answered in part.
    if (document.object().value(QLatin1String("remark")).toString().contains(QLatin1String("error")))
        return std::nullopt;
    QList<std::pair<double, MapPlace>> found;
    for (const QJsonValue &value : elements.toArray()) {
        const QJsonObject element = value.toObject();
        const std::optional<GeoCoordinate> coordinate = position(element);
        if (!coordinate)
            continue;
        // An element without tags still becomes a place, only with no name or address.
        const QJsonObject tags = element.value(QLatin1String("tags")).toObject();
        found.append(
            {distance(request.center, *coordinate),
             MapPlace{nonEmpty(tags, "name"), *coordinate, thoroughfare(tags), nonEmpty(tags, "addr:city")}});
    }
    // Stable, so places at equal distance keep the server's order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    MapPlaceList places;
    for (const auto &[metres, place] : found) {
        // A limit of zero or less yields an empty list.
        if (places.size() >= request.limit)
            break;
        places.append(place);
    }
    return places;
}

double OverpassQuery::distance(const GeoCoordinate &a, const GeoCoordinate &b)
{
    constexpr double earthRadius = 6371008.8;
    const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
    const double dLatitude = radians(b.latitude - a.latitude);
    const double dLongitude = radians(b.longitude - a.longitude);
    const double h = std::pow(std::sin(dLatitude / 2), 2) + std::cos(radians(a.latitude)) *
                                                                std::cos(radians(b.latitude)) *
                                                                std::pow(std::sin(dLongitude / 2), 2);
    // Haversine formula; the min keeps rounding from pushing asin past 1. Two points one degree of
    // latitude apart give about 111195 metres.
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

} // namespace kestrova
