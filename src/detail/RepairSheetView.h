#pragma once

#include "core/Warranty.h"
#include "detail/RepairServices.h"
#include "platform/maps/TileSource.h"

#include <QDialog>

#include <memory>

class QScrollArea;
class QStackedWidget;

namespace kestrova {

class MapView;
class RepairSheetController;
class RepairShopRow;
class TextLabel;
class TileButton;

// The sheet "Réparateurs à proximité": searching, then the shops found on a map above a list
// of the first eight, or a way out to the maps web site when none was found.
class RepairSheetView : public QDialog {
    Q_OBJECT

public:
    enum class State { searching, noResults, results };

    RepairSheetView(WarrantyPtr warranty, RepairServices services, QWidget *parent = nullptr);

    RepairSheetController &controller() const { return *m_controller; }
    State state() const;
    // Present in the results state only.
    MapView *map() const { return m_map; }
    QList<RepairShopRow *> rows() const { return m_rows; }
    TileButton *searchInMapsButton() const { return m_searchInMaps; }
    TextLabel *unavailableMessage() const { return m_unavailableMessage; }

    // Closing ends the search and the map's downloads under way.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *buildSearching();
    QWidget *buildNoResults();
    QWidget *buildResults();
    void showOutcome();
    void applyBackground();

    RepairSheetController *m_controller;
    RepairServices m_services;
    // Made with the map, and gone with it.
    std::unique_ptr<TileSource> m_tiles;
    QStackedWidget *m_pages;
    QWidget *m_searching = nullptr;
    QWidget *m_noResults = nullptr;
    QWidget *m_results = nullptr;
    MapView *m_map = nullptr;
    QList<RepairShopRow *> m_rows;
    TileButton *m_searchInMaps = nullptr;
    TextLabel *m_unavailableMessage = nullptr;
};

} // namespace kestrova
