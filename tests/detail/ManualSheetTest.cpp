// The manual sheet over a local server: its states in order, saving, the web search, closing.

#include "DetailSamples.h"
#include "ManualFinderSupport.h"
#include "RecordingDesktopFiles.h"
#include "RecordingShareService.h"
#include "library/RecordingUrlOpener.h"
#include "support/SavesAnswered.h"

#include "attachments/PDFPreviewView.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "core/WarrantyViewModel.h"
#include "detail/ActionButton.h"
#include "detail/ManualSheetController.h"
#include "detail/ManualSheetView.h"
#include "detail/TileButton.h"
#include "detail/WarrantyDetailView.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"
#include "platform/files/PrivateTempFolder.h"
#include "ui/TextLabel.h"

#include <QFile>
#include <QMessageBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

namespace kestrova::test {
namespace {

using Kind = ManualState::Kind;

class ManualSheetTest : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        warranty = expiringIn(100);
        warranty->setName(QStringLiteral("Lave-linge"));
        warranty->setBrand(QStringLiteral("Bosch"));
        warranty->setProductReference(QStringLiteral("WAN28"));
    }

    // The catalogue points at `path`, which answers `response`.
    void serveManual(const HttpResponse &response)
    {
        // The catalogue reply points at /manual.pdf, and that path then answers with the given
        // response.
        sources.server.route(QStringLiteral("/api"),
                             HttpResponse::ok(sources.catalogueWithManual(QStringLiteral("/manual.pdf"))));
        sources.server.route(QStringLiteral("/manual.pdf"), response);
    }

    // Every state the controller goes through, the initial one first, until a final one.
    QList<ManualState> run(ManualSheetController &controller)
    {
        // The initial state is recorded before connecting, and the connection is made before
        // loadManual, so every change is captured in order.
        QList<ManualState> states{controller.state()};
        QObject::connect(&controller, &ManualSheetController::stateChanged,
                         [&] { states << controller.state(); });
        controller.loadManual();
        // Waits up to 10 s for a state that is no longer loading. On timeout the expectation
        // fails, but the states gathered so far are still returned.
        EXPECT_TRUE(spinUntil([&] { return controller.state().kind != Kind::loading; }, 10000));
        return states;
    }

    static QStringList texts(const QList<ManualState> &states)
    {
        QStringList list;
        for (const ManualState &state : states)
            list << (state.kind == Kind::loading ? state.message : state.unavailableMessage());
        return list;
    }

    // Each sheet shares the fixture's service, save panel, browser and temporary folder.
    std::unique_ptr<ManualSheetView> sheet()
    {
        return std::make_unique<ManualSheetView>(warranty, *sources.service, desktop.savePanel, browser,
                                                 temporary);
    }

    LocalManualSources sources;
    QTemporaryDir base;
    // Members are built in declaration order, so base already exists when its path is handed to
    // the private folder.
    PrivateTempFolder temporary{base.path()};
    RecordingDesktopFiles desktop;
    RecordingUrlOpener browser;
    WarrantyPtr warranty;
};

// Four states: initial, catalogue, download, found. Only two requests reach the server, so the web
// engines are never asked once the catalogue's PDF arrives.
TEST_F(ManualSheetTest, ACatalogueManualIsDownloadedAndShown)
{
    serveManual(HttpResponse::ok(minimalPdf(), "application/pdf"));
    ManualSheetController controller(warranty, *sources.service, temporary);
    const QList<ManualState> states = run(controller);
    EXPECT_EQ(texts(states.mid(0, 3)), QStringList({QString::fromUtf8("Recherche de la notice…"),
                                                    QString::fromUtf8("Recherche dans le catalogue Icecat…"),
                                                    QString::fromUtf8("Téléchargement de la notice…")}));
    ASSERT_EQ(states.size(), 4);
    EXPECT_EQ(states.last().kind, Kind::found);
    EXPECT_EQ(states.last().pdfData, minimalPdf());
    EXPECT_EQ(sources.server.requestedPaths(),
              QStringList({QStringLiteral("/api"), QStringLiteral("/manual.pdf")}));
}

// An HTML page at the PDF address ends in not found. The request list shows the lookup stops there
// without going to the web.
TEST_F(ManualSheetTest, ACatalogueAddressThatIsNoPdfEndsNotFoundWithoutTheWeb)
{
    serveManual(HttpResponse::ok("<html><body>Document introuvable</body></html>"));
    ManualSheetController controller(warranty, *sources.service, temporary);
    EXPECT_EQ(texts(run(controller)).last(), QString::fromUtf8("Aucune notice trouvée pour ce produit."));
    EXPECT_EQ(sources.server.requestedPaths(),
              QStringList({QStringLiteral("/api"), QStringLiteral("/manual.pdf")}));
}

// The error message puts a general line first and the timeout reason on the next line.
TEST_F(ManualSheetTest, AStalledDownloadEndsInTheComposedError)
{
    serveManual(HttpResponse::stalled());
    ManualSheetController controller(warranty, *sources.service, temporary);
    const ManualState last = run(controller).last();
    EXPECT_EQ(last.kind, Kind::error);
    EXPECT_EQ(last.message, QString::fromUtf8("Impossible de charger la notice.\nLa requête a expiré."));
}

// With no manual route set, the catalogue and both web searches find nothing. The states pass
// through each stage before ending in not found.
TEST_F(ManualSheetTest, NothingFoundAnywhereEndsNotFound)
{
    ManualSheetController controller(warranty, *sources.service, temporary);
    EXPECT_EQ(
        texts(run(controller)),
        QStringList({QString::fromUtf8("Recherche de la notice…"),
                     QString::fromUtf8("Recherche dans le catalogue Icecat…"),
                     QString::fromUtf8("Recherche sur le web…"), QString::fromUtf8("Recherche avancée…"),
                     QString::fromUtf8("Aucune notice trouvée pour ce produit.")}));
}

// Without a network every lookup fails: the sheet says the search could not be made, not that
// no manual exists (which stays for services that answered with nothing).
TEST_F(ManualSheetTest, NoServiceWithinReachSaysSoRatherThanNotFound)
{
    // Listens on a free local port, notes it, then closes, so connections to that port are
    // refused. All three endpoints point there.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    ManualFinderSettings settings;
    settings.catalogueEndpoint = QUrl(refused + QStringLiteral("/api"));
    settings.duckDuckGoEndpoint = QUrl(refused + QStringLiteral("/html/"));
    settings.googleEndpoint = QUrl(refused + QStringLiteral("/search"));
    IcecatService unreachable(settings);
    ManualSheetController controller(warranty, unreachable, temporary);
    const QList<ManualState> states = run(controller);
    // Refused connections end in an error state, not in not found.
    EXPECT_EQ(states.last().kind, Kind::error);
    EXPECT_EQ(texts(states).last(),
              QString::fromUtf8("La recherche n'a pas pu aboutir : vérifiez votre connexion Internet."));
}

TEST(ManualPdfSignature, FourBytesSufficeThreeDoNot)
{
    // Only data starting with the four bytes "%PDF" passes. Three bytes, the signature found later
    // in the data, and empty data all fail.
    EXPECT_TRUE(ManualSheetController::isPDF("%PDF"));
    EXPECT_TRUE(ManualSheetController::isPDF(minimalPdf()));
    EXPECT_FALSE(ManualSheetController::isPDF("%PD"));
    EXPECT_FALSE(ManualSheetController::isPDF("<!DOCTYPE html>%PDF"));
    EXPECT_FALSE(ManualSheetController::isPDF(QByteArray()));
}

TEST_F(ManualSheetTest, TheSheetShowsEachStateAndSavesOnlyWhenFound)
{
    serveManual(HttpResponse::ok(minimalPdf(), "application/pdf"));
    auto view = sheet();
    EXPECT_EQ(view->loadingMessage()->text(), QString::fromUtf8("Recherche de la notice…"));
    QStringList shown;
    // Records the loading text only while the loading page is current. On every change, the save
    // button must be visible exactly when the state is found.
    QObject::connect(&view->controller(), &ManualSheetController::stateChanged, [&] {
        if (view->currentPage() == view->loadingMessage()->parentWidget())
            shown << view->loadingMessage()->text();
        EXPECT_EQ(view->saveButton()->isVisibleTo(view.get()),
                  view->controller().state().kind == Kind::found);
    });
    EXPECT_FALSE(view->saveButton()->isVisibleTo(view.get()));
    view->show();
    ASSERT_TRUE(spinUntil([&] { return view->preview() != nullptr; }, 10000));
    // The initial message is absent because only changes are recorded.
    EXPECT_EQ(shown, QStringList({QString::fromUtf8("Recherche dans le catalogue Icecat…"),
                                  QString::fromUtf8("Téléchargement de la notice…")}));
    EXPECT_EQ(view->currentPage(), view->preview());
    EXPECT_TRUE(view->saveButton()->isVisible());
    EXPECT_GE(view->minimumWidth(), 500);
    EXPECT_GE(view->minimumHeight(), 600);
}

TEST_F(ManualSheetTest, SavingProposesACleanNameKeepsAPrivateCopyAndWritesTheChosenFile)
{
    // The slash and the colon in the name give "notice-A-B-C.pdf" as the proposed name.
    warranty->setName(QStringLiteral("A/B:C"));
    serveManual(HttpResponse::ok(minimalPdf(), "application/pdf"));
    auto view = sheet();
    view->show();
    ASSERT_TRUE(spinUntil([&] { return view->preview() != nullptr; }, 10000));
    QTemporaryDir chosen;
    desktop.savePanel.answer = chosen.filePath(QStringLiteral("ma notice.pdf"));
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(savesAnswered(view->saver()));
    EXPECT_EQ(desktop.savePanel.lastProposedName, QStringLiteral("notice-A-B-C.pdf"));
    EXPECT_EQ(desktop.savePanel.lastFilters, QStringList({QStringLiteral("PDF (*.pdf)")}));
    QFile saved(*desktop.savePanel.answer);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), minimalPdf());
    // Saving first writes a copy into the private folder; the copy must be unreadable by group and
    // others.
    const QString copy = temporary.path() + QStringLiteral("/notice-A-B-C.pdf");
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_EQ(QFile::permissions(copy) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(view->saveFailure(), nullptr);
}

TEST_F(ManualSheetTest, AFailedFinalWriteIsShownToTheUser)
{
    serveManual(HttpResponse::ok(minimalPdf(), "application/pdf"));
    auto view = sheet();
    view->show();
    ASSERT_TRUE(spinUntil([&] { return view->preview() != nullptr; }, 10000));
    // The chosen folder does not exist, so the final write fails and the sheet shows a dialog
    // explaining why.
    desktop.savePanel.answer = base.filePath(QStringLiteral("no/such/folder/notice.pdf"));
    view->saveManualPDF();
    ASSERT_TRUE(savesAnswered(view->saver()));
    ASSERT_NE(view->saveFailure(), nullptr);
    EXPECT_TRUE(view->saveFailure()->informativeText().startsWith(
        QStringLiteral("Le fichier n'a pas pu être enregistré : le dossier choisi n'existe pas.")));
    view->saveFailure()->close();
    // Closing the dialog clears saveFailure within 2 s, so the next save starts with none.
    ASSERT_TRUE(spinUntil([&] { return view->saveFailure() == nullptr; }, 2000));

    // A cancelled panel says nothing.
    desktop.savePanel.answer.reset();
    // A cancelled panel is not a failure and shows no dialog.
    view->saveManualPDF();
    ASSERT_TRUE(savesAnswered(view->saver()));
    EXPECT_EQ(view->saveFailure(), nullptr);
}

TEST_F(ManualSheetTest, WithoutATemporaryCopyThePanelIsNotOfferedAndTheSheetSaysWhy)
{
    serveManual(HttpResponse::ok(minimalPdf(), "application/pdf"));
    // A base that is a file: no private folder can be made under it.
    QFile blocker(base.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder's base is a file, so preparing the private copy fails.
    PrivateTempFolder unusable(blocker.fileName());
    ManualSheetView view(warranty, *sources.service, desktop.savePanel, browser, unusable);
    view.show();
    ASSERT_TRUE(spinUntil([&] { return view.preview() != nullptr; }, 10000));
    desktop.savePanel.answer = base.filePath(QStringLiteral("notice.pdf"));
    QTest::mouseClick(view.saveButton(), Qt::LeftButton);
    ASSERT_TRUE(savesAnswered(view.saver()));
    // The panel is never asked, and nothing is written at the chosen path, because the copy fails
    // before it.
    EXPECT_EQ(desktop.savePanel.asked, 0);
    EXPECT_FALSE(QFile::exists(*desktop.savePanel.answer));
    ASSERT_NE(view.saveFailure(), nullptr);
    EXPECT_TRUE(view.saveFailure()->isVisible());
    EXPECT_EQ(view.saveFailure()->text(), QStringLiteral("Enregistrement impossible"));
    EXPECT_TRUE(view.saveFailure()->informativeText().startsWith(QString::fromUtf8(
        "La notice n'a pas pu être préparée pour l'enregistrement : le dossier temporaire de "
        "Kestrova n'accepte pas de fichier. Rien n'a été enregistré.")))
        << view.saveFailure()->informativeText().toStdString();
}

// "&" in the brand and "#" in the name must survive as one decoded q value, not split the query or
// become a fragment. With no reference, the text has two spaces between brand and name.
TEST_F(ManualSheetTest, NotFoundOffersTheWebSearchInTheBrowser)
{
    warranty->setBrand(QStringLiteral("B&O"));
    warranty->setProductReference(std::nullopt);
    warranty->setName(QStringLiteral("Beo #2"));
    auto view = sheet();
    view->show();
    ASSERT_TRUE(spinUntil([&] { return view->controller().state().kind == Kind::notFound; }, 10000));
    EXPECT_EQ(view->currentPage(), view->unavailableMessage()->parentWidget());
    EXPECT_EQ(view->unavailableMessage()->text(),
              QString::fromUtf8("Aucune notice trouvée pour ce produit."));
    EXPECT_FALSE(view->saveButton()->isVisible());
    QTest::mouseClick(view->webSearchButton(), Qt::LeftButton);
    ASSERT_EQ(browser.opened.size(), 1);
    const QUrl opened = browser.opened.first();
    EXPECT_EQ(opened.adjusted(QUrl::RemoveQuery), QUrl(QStringLiteral("https://www.google.com/search")));
    const QUrlQuery query(opened);
    EXPECT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
              QStringLiteral("B&O  Beo #2 notice filetype:pdf"));
}

// True closes the sheet with reject; false destroys it.
class ManualSheetGoing : public ManualSheetTest, public ::testing::WithParamInterface<bool> {};

// Closed or destroyed, the sheet takes its lookup with it.
TEST_P(ManualSheetGoing, AbandonsTheSearch)
{
    // The catalogue never answers, so the first request stays in flight.
    sources.server.route(QStringLiteral("/api"), HttpResponse::stalled());
    auto view = sheet();
    view->show();
    ASSERT_TRUE(spinUntil([&] { return sources.server.requests().size() == 1; }, 5000));
    if (GetParam())
        view->reject();
    else
        view.reset();
    // The request in flight is dropped, and nothing follows it.
    ASSERT_TRUE(spinUntil([&] { return sources.server.closedConnections() == 1; }, 5000));
    // Waits 1.5 s; the condition must stay false, meaning no later request was sent.
    EXPECT_FALSE(spinUntil([&] { return sources.server.requests().size() > 1; }, 1500));
}

INSTANTIATE_TEST_SUITE_P(Ways, ManualSheetGoing, ::testing::Bool(),
                         [](const auto &info) { return std::string(info.param ? "Closed" : "Destroyed"); });

TEST_F(ManualSheetTest, TheNoticeTileOpensTheSheetWhenTheApplicationProvidesIt)
{
    WarrantyRepository repository{WarrantyStore::openInMemory().value()};
    WarrantyViewModel viewModel{clock};
    repository.insert(warranty);
    RecordingShareService share;
    // Without a sheet factory the manual tile is disabled.
    WarrantyDetailView without(warranty, repository, viewModel, {desktop.files, share, {}}, clock);
    EXPECT_FALSE(without.actionButton(WarrantyDetailView::Tool::manual)->isEnabled());

    WarrantyDetailView view(warranty, repository, viewModel,
                            {desktop.files,
                             share,
                             {},
                             {},
                             [&](const WarrantyPtr &shown, QWidget *parent) -> QDialog * {
                                 // The factory is the fifth item. Clicking the tile creates the
                                 // sheet, and its catalogue request carries the reference as
                                 // ProductCode.
                                 return new ManualSheetView(shown, *sources.service, desktop.savePanel,
                                                            browser, temporary, parent);
                             }},
                            clock);
    view.show();
    QTest::mouseClick(view.actionButton(WarrantyDetailView::Tool::manual), Qt::LeftButton);
    auto *manual = qobject_cast<ManualSheetView *>(view.toolSheet());
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->windowTitle(), QStringLiteral("Notice produit"));
    ASSERT_TRUE(spinUntil([&] { return !sources.server.requests().isEmpty(); }, 5000));
    EXPECT_EQ(sources.server.requests().first().query.queryItemValue(QStringLiteral("ProductCode")),
              QStringLiteral("WAN28"));
    // Rejecting ends the lookup before the server and folder go away.
    manual->reject();
}

TEST(ManualFinderPreferences, OverrideTheDefaults)
{
    QTemporaryDir folder;
    Preferences preferences(folder.filePath(QStringLiteral("settings.ini")));
    // An empty settings file yields the default account. Stored keys then override the account,
    // the Google endpoint and the timeout, and the DuckDuckGo endpoint keeps its default.
    EXPECT_EQ(ManualFinderSettings::from(preferences).catalogueAccount, QStringLiteral("openIcecat-live"));
    preferences.setValue(QStringLiteral("manualCatalogueAccount"), QStringLiteral("own-account"));
    preferences.setValue(QStringLiteral("manualGoogleEndpoint"),
                         QStringLiteral("https://www.google.fr/search"));
    preferences.setValue(QStringLiteral("manualResultPageTimeout"), 5000);
    const ManualFinderSettings settings = ManualFinderSettings::from(preferences);
    EXPECT_EQ(settings.catalogueAccount, QStringLiteral("own-account"));
    EXPECT_EQ(settings.googleEndpoint, QUrl(QStringLiteral("https://www.google.fr/search")));
    // The stored integer 5000 is read as milliseconds.
    EXPECT_EQ(settings.resultPageTimeout, std::chrono::milliseconds(5000));
    EXPECT_EQ(settings.duckDuckGoEndpoint, QUrl(QStringLiteral("https://html.duckduckgo.com/html/")));
}

} // namespace
} // namespace kestrova::test
