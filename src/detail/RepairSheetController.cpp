#include "detail/RepairSheetController.h"

#include "detail/RepairSearchTerms.h"
#include "detail/RepairShopText.h"
#include "detail/SearchFailureText.h"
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
            finish({}, Failure::noPosition);
            return;
        }
        m_services.search.search({*position, tags, searchRadiusMeters, maxPlaces}, this,
                                 [this](std::optional<MapPlaceList> places) {
                                     if (places)
                                         finish(std::move(*places), Failure::none);
                                     else
                                         finish({}, Failure::searchFailed);
                                 });
    });
}

void RepairSheetController::finish(MapPlaceList places, Failure failure)
{
    m_mapItems = std::move(places);
    m_failure = failure;
    m_isSearching = false;
    emit searchFinished();
}

QString RepairSheetController::unavailableMessage() const
{
    switch (m_failure) {
    case Failure::noPosition:
        return SearchFailureText::noPosition();
    case Failure::searchFailed:
        return SearchFailureText::noConnection();
    case Failure::none:
        break;
    }
    return QString::fromUtf8("Aucun réparateur trouvé à proximité.");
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
    m_services.browser.openUrl(address, this, [this](const Result<> &opened) {
        if (!opened)
            emit openFailed(opened.error().description);
    });
}

} // namespace kestrova
