/*
 * Runs the repair-shop search without widgets. searchRepairShops asks the position source for a
 * fix, then the place search for tagged shops around it. Every outcome ends in finish, which
 * stores the places and a failure kind and emits searchFinished. Both requests get m_lookup as
 * their context, and stop deletes that object. unavailableMessage turns the stored failure into
 * text. The maps-site methods build a URL with MapsLinks and hand it to the browser service,
 * reporting a failed open through openFailed.
 */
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
    // The view calls this on every show, so this guard is what keeps it to a single search.
    if (m_started)
        return;
    m_started = true;
    // A child of the controller, so it also goes with the controller; stop deletes it earlier. The
    // callbacks capture this, and that is why they are bound to m_lookup.
    m_lookup = new QObject(this);
    // Computed now and copied into the callback so the tags are at hand when the position arrives.
    const QList<OsmTag> tags = RepairSearchTerms::shopTags(m_warranty->category());
    m_services.position.requestPosition(m_lookup, [this, tags](std::optional<GeoCoordinate> position) {
        // Without a position the place search is never sent; the result is an empty list with
        // noPosition.
        if (!position) {
            finish({}, Failure::noPosition);
            return;
        }
        // The search covers 15000 m around the position and returns at most 25 places. It is bound
        // to the same m_lookup, so stop drops it as well.
        m_services.search.search({*position, tags, searchRadiusMeters, maxPlaces}, m_lookup,
                                 [this](const PlaceSearchResult &places) {
                                     // A true result holds the places; otherwise its error is
                                     // mapped to the controller's own failure kinds.
                                     if (places)
                                         finish(*places, Failure::none);
                                     else
                                         finish({}, failureOf(places.error()));
                                 });
    });
}

void RepairSheetController::stop()
{
    // m_lookup is a QPointer, so it reads null once deleted, and deleting null does nothing; stop
    // is harmless when repeated or when called before any search. finish is not reached
    // afterwards, so isSearching stays true.
    delete m_lookup;
}

RepairSheetController::Failure RepairSheetController::failureOf(PlaceSearchFailure failure)
{
    // One-to-one mapping; unreadable, and any value outside the listed cases, end at the return
    // below.
    switch (failure) {
    case PlaceSearchFailure::unreachable:
        return Failure::unreachable;
    case PlaceSearchFailure::serviceFailed:
        return Failure::serviceFailed;
    case PlaceSearchFailure::tooLarge:
        return Failure::tooLarge;
    case PlaceSearchFailure::unreadable:
        break;
    }
    return Failure::unreadable;
}

// The only place m_isSearching turns false. The view reads isSearching, mapItems and
// unavailableMessage after this signal.
void RepairSheetController::finish(MapPlaceList places, Failure failure)
{
    m_mapItems = std::move(places);
    m_failure = failure;
    m_isSearching = false;
    emit searchFinished();
}

QString RepairSheetController::unavailableMessage() const
{
    // none means the search ran but found nothing, so it falls through to the "none found" text
    // below.
    switch (m_failure) {
    case Failure::noPosition:
        return SearchFailureText::noPosition();
    case Failure::unreachable:
        return SearchFailureText::noConnection();
    case Failure::serviceFailed:
        return SearchFailureText::serviceFailed();
    case Failure::tooLarge:
        return SearchFailureText::answerTooLarge();
    case Failure::unreadable:
        return SearchFailureText::answerUnreadable();
    case Failure::none:
        break;
    }
    return QString::fromUtf8("Aucun réparateur trouvé à proximité.");
}

void RepairSheetController::searchInMaps()
{
    // When the URL is invalid nothing is opened and no signal is emitted.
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
    // The controller is the callback's context. A failed open carries the error's description out
    // through openFailed.
    m_services.browser.openUrl(address, this, [this](const Result<> &opened) {
        if (!opened)
            emit openFailed(opened.error().description);
    });
}

} // namespace kestrova
