#pragma once

#include "platform/maps/MapsLinks.h"

#include <functional>
#include <memory>

namespace kestrova {

class PlaceSearch;
class PositionSource;
class TileSource;
class UrlOpener;

// What the repair-shop finder works with: the user's position, the search for shops around
// it, the map's tiles, and the maps web site opened in the browser.
struct RepairServices {
    PositionSource &position;
    PlaceSearch &search;
    // Each sheet's own tiles: their downloads end with the sheet.
    std::function<std::unique_ptr<TileSource>()> tiles;
    UrlOpener &browser;
    MapsLinks links;
};

} // namespace kestrova
