/*
 * Tests RepairSheetView, the sheet that finds repair shops near the user for a warranty's category
 * and brand. The sheet asks a position source once, then a place search around that position, and
 * ends in a results state or a noResults state. In the results state it shows a map of markers and
 * a list of rows, each opening a maps link through the browser opener. The noResults state says
 * why and offers a search on the maps site instead. The fixture wires fakes for position, search,
 * tiles and browser, and one test checks that the warranty detail sheet opens this sheet from its
 * repair tile.
 */
#include "DetailSamples.h"
#include "RecordingDesktopFiles.h"
#include "RecordingShareService.h"
#include "library/RecordingUrlOpener.h"
#include "support/LocalHttpServer.h"
#include "support/MapFakes.h"
#include "support/ShownText.h"

#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "core/WarrantyViewModel.h"
#include "detail/ActionButton.h"
#include "detail/RepairSearchTerms.h"
#include "detail/RepairSheetController.h"
#include "detail/RepairSheetView.h"
#include "detail/RepairShopRow.h"
#include "detail/TileButton.h"
#include "detail/WarrantyDetailView.h"
#include "platform/maps/HttpTileSource.h"
#include "ui/MapView.h"

#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace kestrova::test {
namespace {

class RepairSheet : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        // Every test starts from a phone warranty of brand Acme, so the maps query is the phone
        // words followed by Acme.
        warranty = make(clock.now().addMonths(-3), 24);
        warranty->setCategory(WarrantyCategory::phone);
        warranty->setBrand(QStringLiteral("Acme"));
    }

    RepairServices services()
    {
        // The tile factory makes a new SolidTileSource on each call, so no tile is ever
        // downloaded.
        return {position, search, [] { return std::make_unique<SolidTileSource>(); }, browser,
                MapsLinks(QUrl(QStringLiteral("https://maps.example.org")))};
    }

    // Shows the sheet and lets the search end.
    std::unique_ptr<RepairSheetView> open()
    {
        auto view = std::make_unique<RepairSheetView>(warranty, services());
        view->resize(560, 700);
        view->show();
        // The position and the search answer through the event loop: wait for the sheet to settle,
        // however slow the machine.
        (void)QTest::qWaitFor([&] { return view->state() != RepairSheetView::State::searching; }, 5000);
        return view;
    }

    // Matches a visible label's exact text; hidden labels are skipped.
    static bool showsText(QWidget &view, const QString &text)
    {
        for (QLabel *label : view.findChildren<QLabel *>())
            if (label->isVisible() && label->text() == text)
                return true;
        return false;
    }

    WarrantyPtr warranty;
    FakePositionSource position;
    FakePlaceSearch search;
    RecordingUrlOpener browser;
};

TEST_F(RepairSheet, SearchesFirst)
{
    // A position source that never answers holds the sheet in searching, with its waiting text and
    // no map yet.
    FakePositionSource silent(FakePositionSource::Answer::never);
    RepairSheetView view(warranty, {silent, search, [] { return std::make_unique<SolidTileSource>(); },
                                    browser, MapsLinks(QUrl(QStringLiteral("https://m.example")))});
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.state(), RepairSheetView::State::searching);
    EXPECT_TRUE(showsText(view, QString::fromUtf8("Recherche des réparateurs…")));
    EXPECT_EQ(view.map(), nullptr);
}

TEST_F(RepairSheet, AsksOnceForTheCategorysShopsAroundTheUser)
{
    auto view = open();
    // Hiding and showing again must not start a second position request or search.
    view->hide();
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(position.requests, 1);
    ASSERT_EQ(search.requests.size(), 1);
    const PlaceSearchRequest &request = search.requests.first();
    // The search uses the category's shop tags, a 15000 m radius and at most 25 places.
    EXPECT_EQ(request.center, (GeoCoordinate{45.764, 4.8357}));
    EXPECT_EQ(request.tags, RepairSearchTerms::shopTags(WarrantyCategory::phone));
    EXPECT_EQ(request.radiusMeters, 15000);
    EXPECT_EQ(request.limit, 25);
}

TEST_F(RepairSheet, ShowsTwelveMarkersAndEightRows)
{
    search.answer = twelveShops();
    auto view = open();
    ASSERT_EQ(view->state(), RepairSheetView::State::results);
    ASSERT_NE(view->map(), nullptr);
    EXPECT_TRUE(view->map()->isVisible());
    // All twelve shops get a marker, but the list stops at eight rows, kept in the order of the
    // answer.
    ASSERT_EQ(view->map()->markers().size(), 12);
    ASSERT_EQ(view->rows().size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(view->rows()[i]->item(), twelveShops()[i]);
    // The map is framed on the shops.
    for (const MapView::Marker &marker : view->map()->markers()) {
        const QPointF point = view->map()->viewport().toScreen(marker.coordinate);
        EXPECT_TRUE(QRectF(view->map()->rect()).contains(point));
    }
    EXPECT_EQ(view->map()->attribution(), QString::fromUtf8("© OpenStreetMap contributors"));
}

TEST_F(RepairSheet, ANamelessShopIsARepairerOnTheMapInTheListAndInTheLink)
{
    search.answer = twelveShops();
    auto view = open();
    ASSERT_EQ(view->rows().size(), 8);
    // Shop 2 has no name: its marker, row and link all use the repairer word, and the marker uses
    // the wrench symbol.
    EXPECT_EQ(view->map()->markers()[2].title, QString::fromUtf8("Réparateur"));
    EXPECT_EQ(view->map()->markers()[2].symbol, QStringLiteral("wrench.fill"));
    EXPECT_EQ(view->map()->markers()[2].tint, NamedColor::StatusActive);
    RepairShopRow *nameless = view->rows()[2];
    EXPECT_EQ(nameless->title(), QString::fromUtf8("Réparateur"));
    QTest::mouseClick(nameless, Qt::LeftButton);
    ASSERT_EQ(browser.opened.size(), 1);
    const QUrl opened = browser.opened.first();
    EXPECT_EQ(opened.path(), QStringLiteral("/"));
    // The link has exactly two query items, in order: ll with latitude and longitude joined by a
    // comma, then q with the title.
    const QList<std::pair<QString, QString>> items = QUrlQuery(opened).queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 2);
    const GeoCoordinate at = twelveShops()[2].coordinate;
    EXPECT_EQ(items[0],
              std::make_pair(QStringLiteral("ll"), MapsLinks::coordinateText(at.latitude) + QLatin1Char(',') +
                                                       MapsLinks::coordinateText(at.longitude)));
    EXPECT_EQ(items[1], std::make_pair(QStringLiteral("q"), QString::fromUtf8("Réparateur")));
}

TEST_F(RepairSheet, ARowWithATownButNoStreetShowsTheTownAlone)
{
    search.answer = twelveShops();
    auto view = open();
    ASSERT_EQ(view->rows().size(), 8);
    // Row 4's shop has a town and no street, so its address is the town alone.
    EXPECT_EQ(view->rows()[4]->formattedAddress(), QStringLiteral("Lyon"));
    EXPECT_EQ(view->rows()[0]->formattedAddress(), QString::fromUtf8("1 Rue Mercière, Lyon"));
}

// A shop named with markup by a map server: the row's tooltip shows the characters and loads nothing.
TEST_F(RepairSheet, AShopsNameIsShownAsCharacters)
{
    MapPlaceList shops = twelveShops();
    shops[0].name = QStringLiteral("<img src=\"kestrova-probe.png\"> <b>Atelier</b>");
    search.answer = shops;
    auto view = open();
    ASSERT_FALSE(view->rows().isEmpty());
    // shownAsGuessed renders the tooltip as a label would guess it. Zero images and the raw name
    // as text mean the markup was shown as characters.
    const ShownText shown = shownAsGuessed(view->rows()[0]->toolTip());
    EXPECT_EQ(shown.images, 0);
    EXPECT_EQ(shown.text, *shops[0].name + QLatin1Char('\n') + *view->rows()[0]->formattedAddress());
}

struct NothingCase {
    const char *what;
    FakePositionSource::Answer position;
    PlaceSearchResult answer;
    // A search that could not be made says why, not that no shop exists.
    const char *message;
};

class RepairSheetFindsNothing : public RepairSheet, public ::testing::WithParamInterface<NothingCase> {};

// Every case ends in noResults with no map and a button that opens the maps site with the category
// query as q.
TEST_P(RepairSheetFindsNothing, OffersTheMapsSearch)
{
    position = FakePositionSource(GetParam().position);
    search.answer = GetParam().answer;
    auto view = open();
    ASSERT_EQ(view->state(), RepairSheetView::State::noResults) << GetParam().what;
    EXPECT_EQ(view->map(), nullptr);
    EXPECT_TRUE(showsText(*view, QString::fromUtf8(GetParam().message))) << GetParam().what;
    ASSERT_NE(view->searchInMapsButton(), nullptr);
    EXPECT_TRUE(view->searchInMapsButton()->isVisible());
    EXPECT_EQ(view->searchInMapsButton()->text(), QStringLiteral("Rechercher sur la carte"));
    QTest::mouseClick(view->searchInMapsButton(), Qt::LeftButton);
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.first().toString(QUrl::FullyEncoded),
              QStringLiteral(
                  "https://maps.example.org/?q=r%C3%A9paration%20smartphone%20t%C3%A9l%C3%A9phone%20Acme"));
}

// Failures are worded apart from an empty search: only the last case says that no shop was found.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RepairSheetFindsNothing,
    ::testing::Values(
        NothingCase{"no position", FakePositionSource::Answer::none, MapPlaceList(),
                    "Votre position n'a pas pu être trouvée : la recherche n'a pas pu aboutir."},
        NothingCase{"unreachable", FakePositionSource::Answer::position, PlaceSearchFailure::unreachable,
                    "La recherche n'a pas pu aboutir : vérifiez votre connexion Internet."},
        NothingCase{"service failed", FakePositionSource::Answer::position, PlaceSearchFailure::serviceFailed,
                    "Le service de cartes n'a pas pu répondre : réessayez plus tard."},
        NothingCase{"answer too large", FakePositionSource::Answer::position, PlaceSearchFailure::tooLarge,
                    "La réponse du service de cartes est trop volumineuse pour être lue."},
        NothingCase{"answer malformed", FakePositionSource::Answer::position, PlaceSearchFailure::unreadable,
                    "La réponse du service de cartes n'a pas pu être lue."},
        NothingCase{"empty search", FakePositionSource::Answer::position, MapPlaceList(),
                    "Aucun réparateur trouvé à proximité."}));

// No browser to take the maps site's address: the sheet says so rather than nothing.
TEST_F(RepairSheet, AMapsAddressNoBrowserTakesIsTold)
{
    position = FakePositionSource(FakePositionSource::Answer::none);
    browser.answer = Failure{QStringLiteral("Aucune application n'a pu ouvrir ce lien.")};
    auto view = open();
    QTest::mouseClick(view->searchInMapsButton(), Qt::LeftButton);
    // The failure's message reaches the user as the alert's informative text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->findChild<QMessageBox *>() != nullptr; }, 5000));
    const QMessageBox *alert = view->findChild<QMessageBox *>();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->text(), QStringLiteral("Ouverture impossible"));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("Aucune application n'a pu ouvrir ce lien."));
}

// Without a position the place search is never asked.
TEST_F(RepairSheet, NoPositionMeansNoSearch)
{
    position = FakePositionSource(FakePositionSource::Answer::none);
    auto view = open();
    EXPECT_TRUE(search.requests.isEmpty());
}

TEST_F(RepairSheet, TheCustomCategorysOwnNamePlaysNoPart)
{
    // The custom name is left out of the query, and with no brand no trailing space is added.
    warranty->setCategory(WarrantyCategory::custom);
    warranty->setCustomCategoryName(QStringLiteral("Vélo"));
    warranty->setBrand(std::nullopt);
    RepairSheetController controller(warranty, services());
    EXPECT_EQ(controller.repairSearchQuery(), QString::fromUtf8("réparation électronique"));
}

// The map's downloads belong to the sheet: a tile server that never answers is let go when
// the sheet closes, and nothing more is asked of it.
TEST_F(RepairSheet, ClosingEndsTheMapsDownloads)
{
    LocalHttpServer hung;
    // Every tile request is held open and never answered.
    hung.setFallback([](const HttpRequest &) { return HttpResponse::stalled(); });
    QTemporaryDir cache;
    search.answer = twelveShops();
    RepairSheetView view(warranty, {position, search,
                                    [&] {
                                        return std::make_unique<HttpTileSource>(
                                            hung.url().toString() + QStringLiteral("{z}/{x}/{y}.png"),
                                            "Kestrova (test)", cache.path());
                                    },
                                    browser, MapsLinks(QUrl(QStringLiteral("https://maps.example.org")))});
    view.resize(560, 700);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hung.requests().isEmpty(); }, 10000));
    // Closing once the first tile request has arrived must close every open connection.
    view.reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return hung.closedConnections() >= hung.requests().size(); }, 5000));
    const qsizetype reached = hung.requests().size();
    // After closing, no new tile request may arrive during the next 1.5 seconds.
    EXPECT_FALSE(QTest::qWaitFor([&] { return hung.requests().size() > reached; }, 1500));
}

TEST_F(RepairSheet, TheDetailSheetsRepairTileOpensTheFinder)
{
    WarrantyRepository repository(WarrantyStore::openInMemory().value());
    repository.insert(warranty);
    WarrantyViewModel viewModel(clock);
    RecordingDesktopFiles desktop;
    RecordingShareService share;
    // With no repair-sheet factory given, the repair tile is disabled.
    WarrantyDetailView without(warranty, repository, viewModel, {desktop.files, share, {}}, clock);
    EXPECT_FALSE(without.actionButton(WarrantyDetailView::Tool::repair)->isEnabled());

    WarrantyDetailView detail(warranty, repository, viewModel,
                              {desktop.files,
                               share,
                               {},
                               [this](const WarrantyPtr &shown, QWidget *parent) {
                                   // The factory builds the sheet for the warranty shown, as a
                                   // child of the given parent; clicking the tile makes it the
                                   // detail view's tool sheet.
                                   return new RepairSheetView(shown, services(), parent);
                               }},
                              clock);
    detail.show();
    ActionButton *repair = detail.actionButton(WarrantyDetailView::Tool::repair);
    ASSERT_TRUE(repair->isEnabled());
    QTest::mouseClick(repair, Qt::LeftButton);
    EXPECT_NE(qobject_cast<RepairSheetView *>(detail.toolSheet()), nullptr);
}

} // namespace
} // namespace kestrova::test
