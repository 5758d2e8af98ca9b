#include "detail/RepairSheetController.h"

#include "detail/RepairSearchTerms.h"
#include "detail/RepairShopText.h"
#include "platform/UrlOpener.h"
#include "platform/maps/PlaceSearch.h"
#include "platform/maps/PositionSource.h"

namespace kestrova {

RepairSheetController::RepairSheetController(WarrantyPtr warranty, RepairServices services, QObject *parent)
    : QObject(parent)
    , m_warranty(std::move(warranty))
    , m_services(std::move(services))
{
}

QString RepairSheetController::repairSearchQuery() const
{
    return RepairSearchTerms::repairSearchQuery(m_warranty->category(), m_warranty->brand());
}

void RepairSheetController::searchRepairShops()
{
    if (m_started)
        return;
    m_started = true;
    const QList<OsmTag> tags = RepairSearchTerms::shopTags(m_warranty->category());
    m_services.position.requestPosition(this, [this, tags](std::optional<GeoCoordinate> position) {
        if (!position) {
            finish({});
            return;
        }
        m_services.search.search(
            {*position, tags, searchRadiusMeters, maxPlaces}, this,
            [this](std::optional<MapPlaceList> places) { finish(places.value_or(MapPlaceList())); });
    });
}

void RepairSheetController::finish(MapPlaceList places)
{
    // A failed search and an empty one look the same; neither is reported.
    m_mapItems = std::move(places);
    m_isSearching = false;
    emit searchFinished();
}

void RepairSheetController::searchInMaps()
{
    const QUrl address = m_services.links.search(repairSearchQuery());
    if (address.isValid())
        openInBrowser(address);
}

void RepairSheetController::openInMaps(const MapPlace &place)
{
    const QUrl address = m_services.links.place(place.coordinate, RepairShopText::title(place));
    if (address.isValid())
        openInBrowser(address);
}

void RepairSheetController::openInBrowser(const QUrl &address)
{
    // The sheet stays as it is when no browser takes the address.
    static_cast<void>(m_services.browser.openUrl(address));
}

} // namespace kestrova
