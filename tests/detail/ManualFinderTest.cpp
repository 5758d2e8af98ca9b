// The finder against a local server standing in for the catalogue and both engines.

#include "ManualFinderSupport.h"

#include "platform/Preferences.h"
#include "platform/http/HttpFetch.h"
#include "platform/manuals/ManualSearch.h"
#include "platform/manuals/ManualSearchTerms.h"
#include "support/EndlessHttpServer.h"
#include "support/Succeeded.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

// The status texts the search emits on entering each stage. The tests expect them in this order:
// catalogue, then web, then advanced.
const QString kCatalogue = QString::fromUtf8("Recherche dans le catalogue Icecat…");
const QString kWeb = QString::fromUtf8("Recherche sur le web…");
const QString kAdvanced = QString::fromUtf8("Recherche avancée…");

// Shared search terms; brand and reference become the catalogue query's Brand and ProductCode
// items, as the first test checks.
const ManualSearchTerms kTerms{QStringLiteral("Bosch"), QStringLiteral("WAN28"), QStringLiteral("Lave-linge"),
                               QStringLiteral("WAN28")};

// Fails the test without stopping it when no reply came. It then returns an empty body, so the
// comparison that follows fails too.
QByteArray bodyOf(const HttpResult &result)
{
    EXPECT_TRUE(succeeded(result));
    return result ? result->body : QByteArray();
}

// Why no reply came; none when one did.
std::optional<QString> failureOf(const HttpResult &result)
{
    // A result converts to true when a reply came; otherwise the error's description is the
    // failure text the tests compare against.
    return result ? std::nullopt : std::optional<QString>(result.error().description);
}

// What one search reported: every status text in order, whether finished fired, and the URL it
// ended with, which is empty when nothing was found.
struct SearchOutcome {
    QStringList statuses;
    bool finished = false;
    std::optional<QUrl> url;
};

// Each test starts with a fresh local server standing in for all three sources, with 250 ms
// time-outs.
class ManualFinder : public ::testing::Test {
protected:
    // The lambdas write into outcome by reference. They can only run while spinUntil turns the
    // loop, before owner is destroyed at the end of this scope.
    SearchOutcome search(const ManualSearchTerms &terms = kTerms)
    {
        SearchOutcome outcome;
        QObject owner;
        // The search is given owner; destroying owner is what abandons a search, as
        // DestroyingTheSearchAbandonsTheRequestInFlight checks.
        ManualSearch *search = sources->service->findManualURL(terms, &owner);
        QObject::connect(search, &ManualSearch::statusChanged,
                         [&](const QString &text) { outcome.statuses << text; });
        QObject::connect(search, &ManualSearch::finished, [&](const std::optional<QUrl> &url) {
            outcome.finished = true;
            outcome.url = url;
        });
        // The connections are made before start, so the first status text is not missed.
        search->start();
        // spinUntil wakes on every event, because each request takes several turns of the loop; 10
        // s bounds a search that never finishes.
        EXPECT_TRUE(spinUntil([&] { return outcome.finished; }, 10000));
        return outcome;
    }

    HttpResult fetch(const QUrl &url)
    {
        std::optional<HttpResult> result;
        QObject owner;
        // Same pattern for a single download through the service, with the same handling of owner.
        HttpFetch *fetch = sources->service->fetchData(url, &owner);
        QObject::connect(fetch, &HttpFetch::finished, [&](const HttpResult &r) { result = r; });
        fetch->start();
        EXPECT_TRUE(spinUntil([&] { return result.has_value(); }, 10000));
        // Falls back to an empty successful reply when nothing came back; by then the expectation
        // above has already failed.
        return result.value_or(HttpResult(HttpReply{}));
    }

    // Collects the decoded q parameter of every request the server received on path, in arrival
    // order, which gives the queries sent to that engine.
    QStringList queries(const QString &path) const
    {
        QStringList list;
        for (const HttpRequest &request : sources->server.requests())
            if (request.path == path)
                list << request.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        return list;
    }

    QUrl local(const QString &path) const { return sources->server.url(path); }

    // Tests that need other settings replace this whole object, which destroys the previous server
    // and service.
    std::unique_ptr<LocalManualSources> sources = std::make_unique<LocalManualSources>();
};

TEST_F(ManualFinder, ACatalogueManualEndsTheSearchAtOnce)
{
    sources->server.route(QStringLiteral("/api"), HttpResponse::ok(sources->catalogueWithManual(
                                                                       QStringLiteral("/objects/manual.pdf")),
                                                                   "application/json"));
    const SearchOutcome outcome = search();
    // Only the catalogue status appears, because a PDF in the catalogue reply ends the search
    // before any web stage.
    EXPECT_EQ(outcome.statuses, QStringList({kCatalogue}));
    EXPECT_EQ(outcome.url, local(QStringLiteral("/objects/manual.pdf")));
    // Only /api was requested: the manual's URL is returned without being downloaded.
    ASSERT_EQ(sources->server.requestedPaths(), QStringList({QStringLiteral("/api")}));
    const HttpRequest &request = sources->server.requests().first();
    EXPECT_EQ(request.method, QByteArray("GET"));
    // The catalogue query must carry exactly these items, in this order.
    const QList<QPair<QString, QString>> expected{
        {QStringLiteral("UserName"), QStringLiteral("openIcecat-live")},
        {QStringLiteral("Language"), QStringLiteral("fr")},
        {QStringLiteral("Brand"), QStringLiteral("Bosch")},
        {QStringLiteral("ProductCode"), QStringLiteral("WAN28")},
        {QStringLiteral("output"), QStringLiteral("productJSON")}};
    EXPECT_EQ(request.query.queryItems(QUrl::FullyDecoded), expected);
    // Catalogue requests must not carry the mobile user agent that result pages get.
    EXPECT_TRUE(request.header("user-agent").isEmpty() || !request.header("user-agent").contains("iPhone"));
}

TEST_F(ManualFinder, ReservedCharactersInTermsStayInsideTheirQueryItem)
{
    sources->server.route(QStringLiteral("/html/"),
                          HttpResponse::ok(LocalManualSources::duckDuckGoWith(
                              QStringLiteral("https://www.manualslib.com/a&b/x.pdf"))));
    const ManualSearchTerms terms{QStringLiteral("Bang & Olufsen"), QStringLiteral("A+B=C #1 %20"),
                                  QStringLiteral("Beo?Sound"), QString()};
    search(terms);
    const HttpRequest &catalogue = sources->server.requests().first();
    // Still exactly five items: none of the reserved characters split an item or ended the query.
    EXPECT_EQ(catalogue.query.queryItems().size(), 5);
    // Decoded values come back exactly as given. Encoded, + becomes %2B, = becomes %3D, a space
    // %20 and # %23, and the literal % of "%20" becomes %25, which gives %2520.
    EXPECT_EQ(catalogue.query.queryItemValue(QStringLiteral("Brand"), QUrl::FullyDecoded), terms.brand);
    EXPECT_EQ(catalogue.query.queryItemValue(QStringLiteral("ProductCode"), QUrl::FullyDecoded),
              terms.reference);
    // A "+" left bare would read as a space on the catalogue's side.
    EXPECT_TRUE(catalogue.query.query(QUrl::FullyEncoded)
                    .contains(QStringLiteral("ProductCode=A%2BB%3DC%20%231%20%2520")))
        << catalogue.query.query(QUrl::FullyEncoded).toStdString();
    // The second request is the first result page, and its whole query travels as its single item.
    const HttpRequest &page = sources->server.requests().at(1);
    EXPECT_EQ(page.query.queryItems().size(), 1);
    EXPECT_EQ(queries(QStringLiteral("/html/")).first(), terms.duckDuckGoQueries().first());
}

TEST_F(ManualFinder, AGoodResultPageLinkEndsTheFirstWebStage)
{
    // A 404 from the catalogue sends the search on to the web.
    sources->server.route(QStringLiteral("/api"), HttpResponse::withStatus(404));
    sources->server.route(QStringLiteral("/html/"),
                          HttpResponse::ok(LocalManualSources::duckDuckGoWith(QStringLiteral(
                              "https://media3.bosch-home.com/Documents/notice-WAN28-fr.pdf"))));
    const SearchOutcome outcome = search();
    EXPECT_EQ(outcome.statuses, QStringList({kCatalogue, kWeb}));
    EXPECT_EQ(outcome.url,
              QUrl(QStringLiteral("https://media3.bosch-home.com/Documents/notice-WAN28-fr.pdf")));
    EXPECT_EQ(sources->server.requestedPaths(),
              QStringList({QStringLiteral("/api"), QStringLiteral("/html/")}));
    const HttpRequest &page = sources->server.requests().at(1);
    // One query was enough, because a well-scored link ends the first web stage.
    EXPECT_EQ(queries(QStringLiteral("/html/")), QStringList({kTerms.duckDuckGoQueries().first()}));
    // Result pages are requested with a mobile browser's user agent, an HTML Accept header and a
    // French language preference.
    EXPECT_EQ(
        page.header("User-Agent"),
        QByteArray("Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like "
                   "Gecko) Mobile/15E148"));
    EXPECT_EQ(page.header("Accept"), QByteArray("text/html,application/xhtml+xml"));
    EXPECT_EQ(page.header("Accept-Language"), QByteArray("fr-FR,fr;q=0.9"));
}

TEST_F(ManualFinder, AWeakFirstStageStopsTheSecondAfterOneQueryAndCanStillWin)
{
    // A reply with no product data counts as no manual, so the web stages run.
    sources->server.route(QStringLiteral("/api"), HttpResponse::ok(R"({"StatusCode":1,"data":null})"));
    // 15 points: a PDF, nothing else.
    sources->server.route(QStringLiteral("/html/"),
                          HttpResponse::ok(LocalManualSources::duckDuckGoWith(
                              QStringLiteral("https://example.org/files/doc.pdf"))));
    sources->server.route(QStringLiteral("/search"), HttpResponse::ok(googlePage(QString()).toUtf8()));
    const SearchOutcome outcome = search();
    // All three statuses appear. The 15-point link was too weak to stop the first web stage, so
    // every DuckDuckGo query was sent and the advanced stage began.
    EXPECT_EQ(outcome.statuses, QStringList({kCatalogue, kWeb, kAdvanced}));
    EXPECT_EQ(outcome.url, QUrl(QStringLiteral("https://example.org/files/doc.pdf")));
    EXPECT_EQ(queries(QStringLiteral("/html/")), kTerms.duckDuckGoQueries());
    // The advanced stage stopped after its first query, which returned an empty page, and the
    // earlier weak link still won.
    EXPECT_EQ(queries(QStringLiteral("/search")), kTerms.googleQueries().mid(0, 1));
    const HttpRequest &google = sources->server.requests().last();
    // Google pages are requested with a desktop browser's user agent and a French-then-English
    // language preference.
    EXPECT_EQ(
        google.header("User-Agent"),
        QByteArray("Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) "
                   "Chrome/120.0.0.0 Safari/537.36"));
    EXPECT_EQ(google.header("Accept"), QByteArray("text/html"));
    EXPECT_EQ(google.header("Accept-Language"), QByteArray("fr-FR,fr;q=0.9,en;q=0.8"));
}

TEST_F(ManualFinder, TheSecondStageReturnsEvenTheLowestScore)
{
    // The first web stage finds nothing on any of its queries.
    sources->server.route(QStringLiteral("/html/"), HttpResponse::ok(duckDuckGoPage(QString()).toUtf8()));
    int googleCalls = 0;
    // Counts Google requests, so that only the third answer carries a link.
    sources->server.route(QStringLiteral("/search"), [&](const HttpRequest &) {
        // Only the last page has a link: a trusted manual site's page, not a PDF (8 points).
        return HttpResponse::ok(googlePage(++googleCalls == 3
                                               ? QStringLiteral("<a href=\"/url?q=https://fr.manua.ls/"
                                                                "x.pdf/view&amp;sa=U\">x</a>")
                                               : QString())
                                    .toUtf8());
    });
    const SearchOutcome outcome = search();
    // The second stage returns a link even at 8 points, because it is the best one found.
    EXPECT_EQ(outcome.url, QUrl(QStringLiteral("https://fr.manua.ls/x.pdf/view")));
    // Every Google query was sent, since the link came only on the last one.
    EXPECT_EQ(queries(QStringLiteral("/search")), kTerms.googleQueries());
}

TEST_F(ManualFinder, EveryLookupFailingReportsAllStagesAndFindsNothing)
{
    // The catalogue hangs past its time-out, result pages are not UTF-8 or errors.
    sources->server.route(QStringLiteral("/api"), HttpResponse::stalled());
    // This page holds a good link, but the bytes appended next are not valid UTF-8, so the page
    // fails to decode and its link is never used.
    QByteArray latin1Page =
        LocalManualSources::duckDuckGoWith(QStringLiteral("https://example.org/notice-WAN28.pdf"));
    latin1Page.append("\xE9t\xE9");
    sources->server.route(QStringLiteral("/html/"),
                          HttpResponse::ok(latin1Page, "text/html; charset=iso-8859-1"));
    // A 500 reply whose body holds a good link; the link is not taken, as the empty result below
    // shows.
    HttpResponse serverError = HttpResponse::withStatus(500);
    serverError.body =
        googlePage(googleResult(QStringLiteral("https://example.org/notice-WAN28.pdf"), QString())).toUtf8();
    sources->server.route(QStringLiteral("/search"), serverError);
    const SearchOutcome outcome = search();
    EXPECT_EQ(outcome.statuses, QStringList({kCatalogue, kWeb, kAdvanced}));
    EXPECT_FALSE(outcome.url);
    // Each source answered only failures: one catalogue request, six DuckDuckGo queries and three
    // Google queries, after which the search ends empty-handed.
    QStringList expectedPaths{QStringLiteral("/api")};
    for (int i = 0; i < 6; ++i)
        expectedPaths << QStringLiteral("/html/");
    for (int i = 0; i < 3; ++i)
        expectedPaths << QStringLiteral("/search");
    EXPECT_EQ(sources->server.requestedPaths(), expectedPaths);
}

TEST_F(ManualFinder, RedirectsAreFollowedOnlyToWebAddresses)
{
    // A relative redirect on the configured server is followed.
    sources->server.route(QStringLiteral("/api"), HttpResponse::redirect("/api/v2"));
    sources->server.route(QStringLiteral("/api/v2"),
                          HttpResponse::ok(sources->catalogueWithManual(QStringLiteral("/m.pdf"))));
    EXPECT_EQ(search().url, local(QStringLiteral("/m.pdf")));

    // A fresh server and service, so the request list starts empty.
    sources = std::make_unique<LocalManualSources>();
    // Redirects to file, qrc and data addresses, one per source, must all be refused.
    sources->server.route(QStringLiteral("/api"), HttpResponse::redirect("file:///etc/passwd"));
    sources->server.route(QStringLiteral("/html/"), HttpResponse::redirect("qrc:/pages/privacy.html", 301));
    sources->server.route(QStringLiteral("/search"), HttpResponse::redirect("data:text/html,<a>", 307));
    const SearchOutcome refused = search();
    EXPECT_FALSE(refused.url);
    // Ten requests: one catalogue request plus six and three result pages, and no redirect led to
    // a further request.
    EXPECT_EQ(sources->server.requests().size(), 10);
}

TEST_F(ManualFinder, ADownloadGivesAnyBodyButFailsOnTimeOutLoopsAndSize)
{
    sources = std::make_unique<LocalManualSources>(
        [](ManualFinderSettings &settings) { settings.downloadLimit = 64 * 1024; });
    sources->server.route(QStringLiteral("/missing.pdf"), HttpResponse::withStatus(404));
    sources->server.route(QStringLiteral("/moved.pdf"), HttpResponse::redirect("/manual.pdf", 308));
    sources->server.route(QStringLiteral("/manual.pdf"), HttpResponse::ok(minimalPdf(), "application/pdf"));
    sources->server.route(QStringLiteral("/hang.pdf"), HttpResponse::stalled());
    sources->server.route(QStringLiteral("/loop.pdf"), HttpResponse::redirect("/loop.pdf"));
    sources->server.route(QStringLiteral("/huge.pdf"), HttpResponse::ok(QByteArray(64 * 1024 + 1, 'x')));
    sources->server.route(QStringLiteral("/file.pdf"), HttpResponse::redirect("file:///etc/passwd"));

    const HttpResult missing = fetch(local(QStringLiteral("/missing.pdf")));
    // A 404 is still a reply: a download returns any body with its status, and judging the status
    // is left to the caller.
    ASSERT_TRUE(succeeded(missing));
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->body, QByteArray("error"));
    // A 308 redirect on the same server is followed to the manual.
    EXPECT_EQ(bodyOf(fetch(local(QStringLiteral("/moved.pdf")))), minimalPdf());
    // The stalled route outlasts the 250 ms download time-out.
    EXPECT_EQ(failureOf(fetch(local(QStringLiteral("/hang.pdf")))),
              QString::fromUtf8("La requête a expiré."));
    EXPECT_EQ(failureOf(fetch(local(QStringLiteral("/loop.pdf")))),
              QString::fromUtf8("Trop de redirections."));
    // The loop path was requested six times before the fetch reported too many redirects.
    EXPECT_EQ(sources->server.requestedPaths().count(QStringLiteral("/loop.pdf")), 6);
    // 64 × 1024 + 1 bytes is one byte over the limit, and the message names the limit in
    // kilobytes.
    EXPECT_EQ(failureOf(fetch(local(QStringLiteral("/huge.pdf")))),
              QString::fromUtf8("Le fichier reçu dépasse 64 Ko."));
    // A file address is refused both when reached by redirect and when asked for directly.
    EXPECT_FALSE(fetch(local(QStringLiteral("/file.pdf"))).ok());
    EXPECT_FALSE(fetch(QUrl(QStringLiteral("file:///etc/passwd"))).ok());
}

TEST_F(ManualFinder, AnOversizedPageGivesNoLinks)
{
    sources = std::make_unique<LocalManualSources>(
        [](ManualFinderSettings &settings) { settings.pageLimit = 16 * 1024; });
    QByteArray page =
        LocalManualSources::duckDuckGoWith(QStringLiteral("https://example.org/notice-WAN28.pdf"));
    // 16 KiB of padding pushes the page past its 16 KiB limit, so the link inside it is discarded
    // and nothing is found.
    page.append(QByteArray(16 * 1024, ' '));
    sources->server.route(QStringLiteral("/html/"), HttpResponse::ok(page));
    EXPECT_FALSE(search().url);
}

TEST_F(ManualFinder, DestroyingTheSearchAbandonsTheRequestInFlight)
{
    // A 30 s catalogue time-out means the time-out cannot end the search during the test; only
    // destroying the search can.
    sources = std::make_unique<LocalManualSources>(
        [](ManualFinderSettings &settings) { settings.catalogueTimeout = std::chrono::seconds(30); });
    sources->server.route(QStringLiteral("/api"), HttpResponse::stalled());
    bool finished = false;
    {
        QObject owner;
        ManualSearch *search = sources->service->findManualURL(kTerms, &owner);
        QObject::connect(search, &ManualSearch::finished, [&] { finished = true; });
        search->start();
        // Waits until the catalogue request has arrived before leaving the scope destroys owner.
        ASSERT_TRUE(spinUntil([&] { return sources->server.requests().size() == 1; }, 5000));
    }
    // The server sees the connection closed, so the request was abandoned rather than left open.
    ASSERT_TRUE(spinUntil([&] { return sources->server.closedConnections() == 1; }, 5000));
    // finished was never emitted for the destroyed search, and no further request was made.
    EXPECT_FALSE(finished);
    EXPECT_EQ(sources->server.requests().size(), 1);
}

TEST_F(ManualFinder, ADownloadThatNeverEndsMeetsItsDeadline)
{
    sources = std::make_unique<LocalManualSources>([](ManualFinderSettings &settings) {
        // The idle time-out of 2 s is longer than the 1 s overall deadline, so only the deadline
        // can end the download.
        settings.downloadTimeout = std::chrono::seconds(2);
        settings.downloadDeadline = std::chrono::seconds(1);
    });
    // A byte every 100 ms never leaves the idle time-out a chance: 200 s for the whole body.
    HttpResponse slow = HttpResponse::ok(QByteArray(2000, 'x'), "application/pdf");
    slow.trickleMs = 100;
    sources->server.route(QStringLiteral("/slow.pdf"), slow);
    // The deadline reports the same expiry message as the idle time-out.
    EXPECT_EQ(failureOf(fetch(local(QStringLiteral("/slow.pdf")))),
              QString::fromUtf8("La requête a expiré."));
}

// Result pages streamed without end nor length (a broken or hostile server): each is read up to
// its size cap or its deadline, its connection is then closed, and a later search starts afresh
// instead of waiting behind it.
struct EndlessCase {
    const char *name;
    // Bytes per chunk: a stream of one-byte chunks kept Qt's network thread in its parsing loop.
    int chunkBytes;
    // Size cap for a result page. In the deadline case, 2^40 bytes is far beyond what can arrive
    // in 500 ms, so only the deadline cuts the page off.
    qint64 pageLimit;
    // Deadline applied to each page; at 120 s, the size-cap cases let the cap act first.
    std::chrono::milliseconds deadline;
};
// Reuses the fixture's server for the catalogue and adds a parameter for the streaming bounds.
class EndlessResultPages : public ManualFinder, public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(EndlessResultPages, AreCutOffClosedAndTheNextSearchStartsAfresh)
{
    // Streams chunks of the given size on every request, without end or length.
    EndlessHttpServer endless(GetParam().chunkBytes);
    // The catalogue has nothing the first time, so that every web page is asked; the manual
    // the second time.
    int catalogueAsked = 0;
    sources->server.route(QStringLiteral("/api"), [&](const HttpRequest &) {
        return ++catalogueAsked == 1
                   ? HttpResponse::withStatus(404)
                   : HttpResponse::ok(sources->catalogueWithManual(QStringLiteral("/manual.pdf")));
    });
    // Built by hand so that result pages go to the streaming server while the catalogue stays on
    // the fixture's server.
    ManualFinderSettings settings;
    settings.catalogueEndpoint = local(QStringLiteral("/api"));
    settings.duckDuckGoEndpoint = endless.url(QStringLiteral("/html/"));
    settings.googleEndpoint = endless.url(QStringLiteral("/search"));
    settings.pageLimit = GetParam().pageLimit;
    settings.lookupDeadline = GetParam().deadline;
    // A steady stream never leaves this 5 s idle time-out a chance, which leaves the cap or the
    // deadline to end each page.
    settings.resultPageTimeout = std::chrono::seconds(5);
    IcecatService service(settings);

    // The outer optional is empty when finished never fired; the inner one is empty when nothing
    // was found.
    const auto searchOnce = [&service](int timeoutMs) {
        std::optional<std::optional<QUrl>> found;
        QObject owner;
        ManualSearch *search = service.findManualURL(kTerms, &owner);
        QObject::connect(search, &ManualSearch::finished,
                         [&found](const std::optional<QUrl> &url) { found = url; });
        search->start();
        EXPECT_TRUE(spinUntil([&] { return found.has_value(); }, timeoutMs));
        return found;
    };
    // Nine pages, each bounded by its cap or its deadline: well under a minute, where the fault
    // kept the network thread, and so the search, busy for good.
    const auto first = searchOnce(60000);
    ASSERT_TRUE(first.has_value());
    // The first search ends with nothing found, since the catalogue answered 404 and no page
    // yielded a link.
    EXPECT_FALSE(first->has_value());
    // Every page's connection is closed: none is left streaming into a busy network thread. The
    // fault kept them open for good. On a saturated machine one is now and then closed only when
    // Qt's connection cache lets it go, two minutes on.
    EXPECT_TRUE(spinUntil([&] { return endless.openConnections() == 0; }, 150000));

    // The same service's next search reaches the catalogue and ends there.
    const auto second = searchOnce(10000);
    ASSERT_TRUE(second.has_value());
    // The second search gets the catalogue's manual, without waiting behind the earlier pages.
    EXPECT_EQ(*second, std::optional<QUrl>(local(QStringLiteral("/manual.pdf"))));
}

// A stream of one-byte chunks is tried against both the cap and the deadline, and 16 KiB chunks
// are tried against a 4 MiB cap.
INSTANTIATE_TEST_SUITE_P(Bounds, EndlessResultPages,
                         ::testing::Values(EndlessCase{"TinyChunksToTheSizeCap", 1, 16 * 1024,
                                                       std::chrono::seconds(120)},
                                           EndlessCase{"TinyChunksToTheDeadline", 1, qint64(1) << 40,
                                                       std::chrono::milliseconds(500)},
                                           EndlessCase{"LargeChunksToTheSizeCap", 0x4000, 4 * 1024 * 1024,
                                                       std::chrono::seconds(120)}),
                         [](const auto &info) { return std::string(info.param.name); });

// Addresses taken from replies lead anywhere; only the configured services may be local.
TEST_F(ManualFinder, DownloadsAndRedirectsFromRepliesReachOnlyPublicAddresses)
{
    // A second local server that no download or redirect may ever reach.
    LocalHttpServer elsewhere;
    elsewhere.route(QStringLiteral("/private.pdf"), HttpResponse::ok(minimalPdf(), "application/pdf"));
    const QByteArray elsewhereAddress = elsewhere.url(QStringLiteral("/private.pdf")).toEncoded();
    sources->server.route(QStringLiteral("/manual.pdf"), HttpResponse::ok(minimalPdf(), "application/pdf"));
    // A redirect from the configured server to the second server.
    sources->server.route(QStringLiteral("/away.pdf"), HttpResponse::redirect(elsewhereAddress));
    const QString port = QString::number(sources->server.port());

    // The configured server itself may be fetched.
    EXPECT_EQ(bodyOf(fetch(local(QStringLiteral("/manual.pdf")))), minimalPdf());
    // Each of these must be refused: the second server directly, the redirect to it, and the
    // configured server named as localhost, as the IPv6 loopback, as the IPv4-mapped loopback and
    // as the unspecified address.
    for (const QUrl &refused :
         {elsewhere.url(QStringLiteral("/private.pdf")), local(QStringLiteral("/away.pdf")),
          QUrl(QStringLiteral("http://localhost:%1/manual.pdf").arg(port)),
          QUrl(QStringLiteral("http://[::1]:%1/manual.pdf").arg(port)),
          QUrl(QStringLiteral("http://[::ffff:127.0.0.1]:%1/manual.pdf").arg(port)),
          QUrl(QStringLiteral("http://0.0.0.0:%1/manual.pdf").arg(port))}) {
        EXPECT_FALSE(fetch(refused).ok()) << qPrintable(refused.toString());
    }
    // The second server was never contacted.
    EXPECT_TRUE(elsewhere.requests().isEmpty());
    // Only these two requests reached the configured server: the loopback aliases were refused
    // although they name its port, and the redirect from /away.pdf was not followed.
    EXPECT_EQ(sources->server.requestedPaths(), (QStringList{"/manual.pdf", "/away.pdf"}));

    // A search result page pointing at the local network: the address may be found, never fetched.
    sources->server.route(QStringLiteral("/html/"), HttpResponse::ok(LocalManualSources::duckDuckGoWith(
                                                        QString::fromLatin1(elsewhereAddress))));
    // A search may still return the private address found in a result page.
    const SearchOutcome found = search();
    ASSERT_TRUE(found.url);
    // Fetching that address is refused, and the second server still has no requests.
    EXPECT_FALSE(fetch(*found.url).ok());
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

// The user's proxy, named by the environment as a desktop session would, for one test.
class ProxyEnvironment {
public:
    // Saves and clears all eight proxy variables, then points both the HTTP and HTTPS proxy at the
    // given address. no_proxy is cleared too, so that no entry exempts a host from the proxy.
    explicit ProxyEnvironment(const QUrl &proxy)
    {
        for (const char *name : kNames) {
            // Records unset separately from set, so the destructor restores each variable to
            // exactly its earlier state.
            m_saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qunsetenv(name);
        }
        qputenv("http_proxy", proxy.toEncoded());
        qputenv("https_proxy", proxy.toEncoded());
    }
    // Puts back each saved value, or unsets the variable if it was unset before.
    ~ProxyEnvironment()
    {
        for (qsizetype i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i])
                qputenv(kNames[i], *m_saved[i]);
            else
                qunsetenv(kNames[i]);
        }
    }

private:
    // The order of kNames matches m_saved entry by entry.
    static constexpr const char *kNames[] = {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                                             "all_proxy",  "ALL_PROXY",   "no_proxy",   "NO_PROXY"};
    QList<std::optional<QByteArray>> m_saved;
};

// A target address for a download behind the proxy, and whether the download must go through.
struct ProxiedCase {
    const char *address;
    bool reachesPublic;
};

class ProxiedDownload : public ManualFinder, public ::testing::WithParamInterface<ProxiedCase> {};

// Behind a proxy the socket opened is the proxy's: the rule on private addresses looks at the
// address asked for, and the proxy, here on this computer, is used as configured.
TEST_P(ProxiedDownload, ReachesPublicAddressesThroughTheProxyAndNeverPrivateOnes)
{
    LocalHttpServer proxy;
    proxy.route(QStringLiteral("/manual.pdf"), HttpResponse::ok(minimalPdf(), "application/pdf"));
    // %1 becomes the fixture server's port, so the localhost case names a port that is really
    // listening; the last check shows it was never reached.
    const QString address = QString::fromLatin1(GetParam().address)
                                .replace(QLatin1String("%1"), QString::number(sources->server.port()));
    // Restores the environment when the test ends.
    const ProxyEnvironment environment(proxy.url());
    const HttpResult result = fetch(QUrl(address));
    if (GetParam().reachesPublic) {
        EXPECT_EQ(bodyOf(result), minimalPdf());
        ASSERT_EQ(proxy.requests().size(), 1);
        // The proxy received the request with the asked-for address as its Host, so the download
        // went through the proxy rather than straight to that address.
        EXPECT_EQ(proxy.requests().first().header("host"), QUrl(address).authority().toLatin1());
    } else {
        // Private targets are refused by the address asked for, before the proxy is contacted.
        EXPECT_EQ(failureOf(result),
                  QString::fromUtf8("L’adresse mène à cet ordinateur ou à un réseau privé."));
        EXPECT_TRUE(proxy.requests().isEmpty());
    }
    // No case reaches the fixture's own server.
    EXPECT_TRUE(sources->server.requests().isEmpty());
}

// Two public targets, IPv4 and IPv6, reach the proxy. Four targets are refused: addresses in
// 192.168/16 and 10/8, localhost, and an IPv6 unique-local address.
INSTANTIATE_TEST_SUITE_P(Targets, ProxiedDownload,
                         ::testing::Values(ProxiedCase{"http://93.184.216.34/manual.pdf", true},
                                           ProxiedCase{"http://[2606:2800:220:1::1]:8080/manual.pdf", true},
                                           ProxiedCase{"http://192.168.1.20/manual.pdf", false},
                                           ProxiedCase{"http://10.0.0.7:%1/manual.pdf", false},
                                           ProxiedCase{"http://localhost:%1/manual.pdf", false},
                                           ProxiedCase{"http://[fd00::5]/manual.pdf", false}));

TEST_F(ManualFinder, TimeOutsBeyondTheirRangeNeitherWrapNorExpireAtOnce)
{
    QTemporaryDir folder;
    Preferences preferences(folder.filePath(QStringLiteral("settings.ini")));
    // 4294967296 is 2^32, one past what 32 bits hold; it comes out as ten minutes.
    preferences.setValue(QStringLiteral("manualDownloadTimeout"), QStringLiteral("4294967296"));
    // A value of 1 comes out as one second.
    preferences.setValue(QStringLiteral("manualResultPageTimeout"), 1);
    const ManualFinderSettings settings = ManualFinderSettings::from(preferences);
    EXPECT_EQ(settings.downloadTimeout, std::chrono::minutes(10));
    EXPECT_EQ(settings.resultPageTimeout, std::chrono::seconds(1));

    // Given straight to a request, such a value still waits rather than expiring at once.
    sources->server.route(QStringLiteral("/hang.pdf"), HttpResponse::stalled());
    HttpFetch::Options options;
    // 2^32 ms given straight to a request: cut to 32 bits it would become 0 and expire at once.
    options.timeout = std::chrono::milliseconds(4294967296LL);
    options.deadline = std::chrono::milliseconds(4294967296LL);
    HttpFetch hanging(local(QStringLiteral("/hang.pdf")), options);
    bool finished = false;
    QObject::connect(&hanging, &HttpFetch::finished, [&] { finished = true; });
    hanging.start();
    ASSERT_TRUE(spinUntil([&] { return !sources->server.requests().isEmpty(); }, 5000));
    // A value that wrapped would expire at once, before a request answered at once comes back.
    sources->server.route(QStringLiteral("/ok"), HttpResponse::ok("ok"));
    // A second request with default options, answered at once by the server.
    HttpFetch answered(local(QStringLiteral("/ok")), HttpFetch::Options{});
    bool answeredBack = false;
    QObject::connect(&answered, &HttpFetch::finished, [&] { answeredBack = true; });
    answered.start();
    ASSERT_TRUE(spinUntil([&] { return answeredBack; }, 5000));
    // The hanging request is still waiting after the quick one has come back, so its time-out did
    // not wrap.
    EXPECT_FALSE(finished);
}

} // namespace
} // namespace kestrova::test
