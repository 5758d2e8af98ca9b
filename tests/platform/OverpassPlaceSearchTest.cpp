/*
 * Tests OverpassPlaceSearch against a LocalHttpServer that plays the Overpass service. Each test
 * routes a canned or delayed HttpResponse to /api/interpreter, starts a search with a short
 * time-out, and waits in the Qt event loop for the callback. The fixture holds the shared request
 * and context object that its run helpers answer into. The checks cover what is sent, how places
 * are read and ordered, how each failure is classed, and that no answer reaches an asker already
 * destroyed.
 */
#include "support/LocalHttpServer.h"

#include "platform/maps/OverpassPlaceSearch.h"
#include "platform/maps/OverpassQuery.h"

#include <QTest>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

using namespace std::chrono_literals;

// Node i lies at latitude 45.764 + i * 0.002, so a larger i is farther from the centre; node 3 has
// no name and node 5 no house number or street. For example, answer(2) lists node 2 at 45.768,
// then node 1 at 45.766.
QByteArray answer(int places)
{
    // Listed farthest first: the search must sort them.
    QByteArray json = R"({"version":0.6,"generator":"Overpass API","elements":[)";
    for (int i = places; i > 0; --i) {
        QByteArray tags = "\"craft\":\"electronics_repair\"";
        if (i != 3)
            tags += ",\"name\":\"Atelier " + QByteArray::number(i) + "\"";
        if (i != 5)
            tags +=
                ",\"addr:housenumber\":\"" + QByteArray::number(i) + "\",\"addr:street\":\"Rue Mercière\"";
        tags += ",\"addr:city\":\"Lyon\"";
        json += "{\"type\":\"node\",\"id\":" + QByteArray::number(i) +
                ",\"lat\":" + QByteArray::number(45.764 + i * 0.002) + ",\"lon\":4.8357,\"tags\":{" + tags +
                "}}";
        // A comma goes only between elements, so none follows the last one (i == 1) and the JSON
        // stays valid; answer(0) gives an empty elements array.
        if (i > 1)
            json += ',';
    }
    return json + "]}";
}

class OverpassSearch : public ::testing::Test {
protected:
    // The callback stores the result while qWaitFor pumps events for up to 5000 ms. If nothing
    // arrives, the expectation fails and unreachable is returned, so callers still get a value to
    // check.
    PlaceSearchResult run(OverpassPlaceSearch &search)
    {
        std::optional<PlaceSearchResult> places;
        search.search(request, &context, [&](const PlaceSearchResult &found) { places = found; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return places.has_value(); }, 5000));
        return places.value_or(PlaceSearchResult(PlaceSearchFailure::unreachable));
    }

    // The search is built after the route is set, with a 300 ms time-out, so a stalled reply is
    // given up quickly.
    PlaceSearchResult run(const HttpResponse &response)
    {
        server.route(QStringLiteral("/api/interpreter"), response);
        OverpassPlaceSearch search(server.url(QStringLiteral("/api/interpreter")), "Kestrova/1.0 (test)",
                                   300ms);
        return run(search);
    }

    LocalHttpServer server;
    QObject context;
    // The request's 15000 appears as the around radius in the built query, and 25 is the most
    // places a search keeps.
    PlaceSearchRequest request{
        {45.764, 4.8357}, {{QStringLiteral("craft"), QStringLiteral("electronics_repair")}}, 15000, 25};
};

TEST_F(OverpassSearch, PostsTheQueryAndNamesItself)
{
    const PlaceSearchResult places = run(HttpResponse::ok(answer(1), "application/json"));
    ASSERT_TRUE(places);
    ASSERT_EQ(server.requests().size(), 1);
    const HttpRequest &sent = server.requests().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("user-agent"), "Kestrova/1.0 (test)");
    EXPECT_EQ(sent.header("content-type"), "application/x-www-form-urlencoded");
    ASSERT_TRUE(sent.body.startsWith("data="));
    // mid(5) drops the "data=" prefix, and the rest must decode to exactly the text
    // OverpassQuery::build makes for the same request.
    EXPECT_EQ(QUrl::fromPercentEncoding(sent.body.mid(5)), OverpassQuery::build(request));
}

class OverpassSearchCount : public OverpassSearch, public ::testing::WithParamInterface<int> {};

// Because answer lists nodes farthest first, index i must hold node i + 1 after sorting. The
// street is joined to its house number, as in "4 Rue Mercière", and nodes 3 and 5 must show their
// missing tags as nullopt.
TEST_P(OverpassSearchCount, GivesEveryPlaceNearestFirst)
{
    const PlaceSearchResult places = run(HttpResponse::ok(answer(GetParam()), "application/json"));
    ASSERT_TRUE(places);
    ASSERT_EQ(places->size(), GetParam());
    for (int i = 0; i < places->size(); ++i) {
        const MapPlace &place = (*places)[i];
        const int number = i + 1;
        EXPECT_NEAR(place.coordinate.latitude, 45.764 + number * 0.002, 1e-9);
        EXPECT_EQ(place.name,
                  number == 3 ? std::nullopt : std::optional(QStringLiteral("Atelier %1").arg(number)));
        EXPECT_EQ(place.thoroughfare, number == 5
                                          ? std::nullopt
                                          : std::optional(QString::fromUtf8("%1 Rue Mercière").arg(number)));
        EXPECT_EQ(place.locality, QStringLiteral("Lyon"));
    }
}

// Zero covers an empty list. Twelve covers both nodes with missing tags and the reversal of a long
// list.
INSTANTIATE_TEST_SUITE_P(Answers, OverpassSearchCount, ::testing::Values(0, 1, 12));

struct FailureCase {
    const char *what;
    HttpResponse response;
    PlaceSearchFailure failure;
};

class OverpassSearchFailure : public OverpassSearch, public ::testing::WithParamInterface<FailureCase> {};

// Each failure says what failed: the way to the service, the service, or its answer.
TEST_P(OverpassSearchFailure, IsAFailedSearchThatSaysWhy)
{
    const PlaceSearchResult places = run(GetParam().response);
    ASSERT_FALSE(places.ok()) << GetParam().what;
    EXPECT_EQ(places.error(), GetParam().failure) << GetParam().what;
}

// HTTP 500 and 429 are service failures. A reply that stalls past the 300 ms time-out is
// unreachable. A body one byte over maxAnswerBytes is too large. Truncated JSON and an HTML page
// are unreadable.
INSTANTIATE_TEST_SUITE_P(
    Servers, OverpassSearchFailure,
    ::testing::Values(
        FailureCase{"server error", HttpResponse::withStatus(500), PlaceSearchFailure::serviceFailed},
        FailureCase{"too many requests", HttpResponse::withStatus(429), PlaceSearchFailure::serviceFailed},
        FailureCase{"stalled past the time-out", HttpResponse::stalled(), PlaceSearchFailure::unreachable},
        FailureCase{
            "too large",
            HttpResponse::ok(QByteArray(OverpassPlaceSearch::maxAnswerBytes + 1, ' '), "application/json"),
            PlaceSearchFailure::tooLarge},
        FailureCase{"malformed JSON", HttpResponse::ok(R"({"elements":[{"lat":)", "application/json"),
                    PlaceSearchFailure::unreadable},
        FailureCase{"an error page", HttpResponse::ok("<html>busy</html>"), PlaceSearchFailure::unreadable}));

TEST_F(OverpassSearch, AnUnreachableServerIsAFailedSearch)
{
    // The probe takes a free local port and stops listening when it is destroyed as the lambda
    // returns, so the search connects to a port with nothing behind it.
    const quint16 closed = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }();
    OverpassPlaceSearch search(QUrl(QStringLiteral("http://127.0.0.1:%1/api/interpreter").arg(closed)),
                               "Kestrova", 300ms);
    const PlaceSearchResult places = run(search);
    ASSERT_FALSE(places.ok());
    EXPECT_EQ(places.error(), PlaceSearchFailure::unreachable);
}

TEST_F(OverpassSearch, AnswersNobodyOnceTheAskerIsGone)
{
    // Each answer is delayed by 50 ms, so the asker can be destroyed while its request is still
    // open.
    server.route(QStringLiteral("/api/interpreter"), [](const HttpRequest &) {
        HttpResponse response = HttpResponse::ok(answer(2), "application/json");
        response.delayMs = 50;
        return response;
    });
    OverpassPlaceSearch search(server.url(QStringLiteral("/api/interpreter")), "Kestrova", 2000ms);
    bool answered = false;
    auto asker = std::make_unique<QObject>();
    search.search(request, asker.get(), [&](const PlaceSearchResult &) { answered = true; });
    // The search waits until the server has received the request, so the asker is gone before the
    // reply comes back, not before the request is sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 2000));
    asker.reset();
    // Asked later and answered as late after its request: once it is back, so is the first answer.
    OverpassPlaceSearch later(server.url(QStringLiteral("/api/interpreter")), "Kestrova", 2000ms);
    QObject laterAsker;
    bool laterAnswered = false;
    // The later search is sent after the first and answered with the same delay. Once its callback
    // runs, the first reply has had time to arrive too, so answered still being false shows that
    // the callback died with its asker.
    later.search(request, &laterAsker, [&](const PlaceSearchResult &) { laterAnswered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return laterAnswered; }, 5000));
    EXPECT_FALSE(answered);
}

} // namespace
} // namespace kestrova::test
