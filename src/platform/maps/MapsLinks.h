#pragma once

#include "platform/maps/GeoCoordinate.h"

#include <QString>
#include <QUrl>

namespace kestrova {

// Addresses of the maps web site: a search for a text, and a named place at a coordinate.
class MapsLinks {
public:
    explicit MapsLinks(QUrl webAddress);

    // <site>/?q=<text>
    QUrl search(const QString &text) const;
    // <site>/?ll=<latitude>,<longitude>&q=<name>; invalid when the site's address is.
    QUrl place(const GeoCoordinate &coordinate, const QString &name) const;

    // "." as decimal point whatever the locale, and the shortest text that reads back the same.
    static QString coordinateText(double degrees);

private:
    QUrl withQuery(const QString &encodedQuery) const;

    QUrl m_webAddress;
};

} // namespace kestrova
