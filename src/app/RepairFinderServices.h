#pragma once

#include "detail/RepairServices.h"
#include "platform/UrlOpener.h"
#include "platform/maps/GeoCluePositionSource.h"
#include "platform/maps/HttpTileSource.h"
#include "platform/maps/OverpassPlaceSearch.h"

namespace kestrova {

class Preferences;
struct MapServiceSettings;

// The real services behind the repair-shop finder: GeoClue for the position, Overpass for the
// shops, the configured tile server for the map and the default browser for the maps site.
class RepairFinderServices final {
public:
    explicit RepairFinderServices(const Preferences &preferences);

    RepairServices services();

private:
    explicit RepairFinderServices(const MapServiceSettings &settings);

    GeoCluePositionSource m_position;
    OverpassPlaceSearch m_search;
    QString m_tileTemplate;
    DesktopUrlOpener m_browser;
    MapsLinks m_links;
};

} // namespace kestrova
