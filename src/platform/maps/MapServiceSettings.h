#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace kestrova {

class Preferences;

// Where the maps services live. Each address is a preference, so a user can point Kestrova at
// another Overpass instance, tile server or maps site; unset keys give the public services.
struct MapServiceSettings {
    static constexpr const char *kSearchAddress = "mapsSearchAddress";
    static constexpr const char *kTileTemplate = "mapsTileTemplate";
    static constexpr const char *kWebAddress = "mapsWebAddress";

    static constexpr const char *defaultSearchAddress = "https://overpass-api.de/api/interpreter";
    static constexpr const char *defaultTileTemplate = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
    static constexpr const char *defaultWebAddress = "https://maps.google.com";

    // Overpass API interpreter that answers place searches.
    QUrl searchAddress{QString::fromLatin1(defaultSearchAddress)};
    // Tile address with {z}, {x} and {y} in place of zoom, column and row.
    QString tileTemplate = QString::fromLatin1(defaultTileTemplate);
    // Maps web site that understands /?q=… and /?ll=…&q=….
    QUrl webAddress{QString::fromLatin1(defaultWebAddress)};

    static MapServiceSettings from(const Preferences &preferences);

    // Public services ask every client to name itself honestly.
    static QByteArray userAgent();
};

} // namespace kestrova
