#pragma once

#include "core/Warranty.h"
#include "detail/RepairServices.h"
#include "platform/maps/MapPlace.h"
#include "platform/maps/PlaceSearch.h"

#include <QObject>
#include <QPointer>

namespace kestrova {

// What the repair-shop finder knows and does, without its widgets: one search for shops near
// the user when the sheet is shown, and the maps web site opened for the query or a shop.
class RepairSheetController : public QObject {
    Q_OBJECT

public:
    static constexpr double searchRadiusMeters = 15000;
    static constexpr int maxPlaces = 25;
    static constexpr int listedPlaces = 8;

    RepairSheetController(WarrantyPtr warranty, RepairServices services, QObject *parent = nullptr);

    QString repairSearchQuery() const;
    bool isSearching() const { return m_isSearching; }
    // The shops found, in the order the search gave them.
    const MapPlaceList &mapItems() const { return m_mapItems; }
    // The first shops, those the list shows.
    MapPlaceList listedItems() const
    {
        return m_mapItems.first(std::min<qsizetype>(listedPlaces, m_mapItems.size()));
    }

    // What the sheet says when no shop is shown: that none was found, or why none could be sought.
    QString unavailableMessage() const;

    // Runs once; later calls do nothing.
    void searchRepairShops();
    // Drops the search under way, as when the sheet closes: it answers nothing more.
    void stop();
    void searchInMaps();
    void openInMaps(const MapPlace &place);

signals:
    // The search ended: results or none.
    void searchFinished();
    // No application took the maps site's address; `message` says so.
    void openFailed(const QString &message);

private:
    enum class Failure { none, noPosition, unreachable, serviceFailed, tooLarge, unreadable };

    static Failure failureOf(PlaceSearchFailure failure);
    void finish(MapPlaceList places, Failure failure);
    void openInBrowser(const QUrl &address);

    WarrantyPtr m_warranty;
    RepairServices m_services;
    MapPlaceList m_mapItems;
    Failure m_failure = Failure::none;
    bool m_isSearching = true;
    bool m_started = false;
    // The search's requests live as long as this.
    QPointer<QObject> m_lookup;
};

} // namespace kestrova
