/*
 * Tests OverpassQuery's parts that need no network. build turns a PlaceSearchRequest into Overpass
 * QL text. parse turns an answer's JSON into a MapPlaceList, sorted by distance from the request's
 * centre and cut to its limit. distance measures between two coordinates. Broken answers give no
 * list at all, while an answer with no elements gives an empty list.
 */
#include "platform/maps/OverpassQuery.h"
#include "platform/OutsideText.h"

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

// Two tags are given so that build must write one nwr line for each tag, both using the same
// radius and centre.
PlaceSearchRequest lyon(int limit = 25)
{
    return {{45.764, 4.8357},
            {{QStringLiteral("craft"), QStringLiteral("electronics_repair")},
             {QStringLiteral("shop"), QStringLiteral("mobile_phone")}},
            15000,
            limit};
}

TEST(OverpassQuery, AsksForEveryTagAroundTheCentre)
{
    // The whole text is compared, so any change in spacing, line breaks or tag order fails this
    // test.
    EXPECT_EQ(OverpassQuery::build(lyon()),
              QStringLiteral("[out:json][timeout:15];\n(\n"
                             "nwr[\"craft\"=\"electronics_repair\"](around:15000,45.764,4.8357);\n"
                             "nwr[\"shop\"=\"mobile_phone\"](around:15000,45.764,4.8357);\n"
                             ");\nout tags center;\n"));
}

TEST(OverpassQuery, QuotesTagTextSoItCannotChangeTheQuery)
{
    PlaceSearchRequest request = lyon();
    // The value holds a quote, brackets and a backslash. build must escape each quote and
    // backslash so the value cannot close its string and add statements.
    request.tags = {{QStringLiteral("shop"), QStringLiteral("x\"];out;[\"\\")}};
    EXPECT_TRUE(
        OverpassQuery::build(request).contains(QStringLiteral("nwr[\"shop\"=\"x\\\"];out;[\\\"\\\\\"]")));
}

// The way gets its position from center, and the relation has none, so it is dropped. Distances
// from 45.764 order the rest: 45.765, 45.77, 45.78, 45.80.
TEST(OverpassQuery, ReadsNodesAndWaysNearestFirst)
{
    const QByteArray json = R"({"version":0.6,"elements":[
        {"type":"node","id":1,"lat":45.80,"lon":4.8357,"tags":{"name":"Loin","addr:city":"Caluire"}},
        {"type":"way","id":2,"center":{"lat":45.765,"lon":4.8357},
         "tags":{"name":"Tout près","addr:housenumber":"12","addr:street":"Rue de la République","addr:city":"Lyon"}},
        {"type":"node","id":3,"lat":45.77,"lon":4.8357,"tags":{"craft":"electronics_repair"}},
        {"type":"node","id":4,"lat":45.78,"lon":4.8357,"tags":{"name":"  ","addr:street":"Quai Perrache"}},
        {"type":"relation","id":5,"tags":{"name":"Sans position"}}
    ]})";
    const std::optional<MapPlaceList> places = OverpassQuery::parse(json, lyon());
    ASSERT_TRUE(places);
    ASSERT_EQ(places->size(), 4);
    EXPECT_EQ((*places)[0], (MapPlace{QString::fromUtf8("Tout près"),
                                      {45.765, 4.8357},
                                      QString::fromUtf8("12 Rue de la République"),
                                      QStringLiteral("Lyon")}));
    // No name, no street, no town: each stays unknown rather than empty.
    EXPECT_EQ((*places)[1], (MapPlace{std::nullopt, {45.77, 4.8357}, std::nullopt, std::nullopt}));
    // A name made only of spaces becomes nullopt, and a street with no house number is kept alone.
    EXPECT_EQ((*places)[2],
              (MapPlace{std::nullopt, {45.78, 4.8357}, QStringLiteral("Quai Perrache"), std::nullopt}));
    EXPECT_EQ((*places)[3].name, QStringLiteral("Loin"));
}

TEST(OverpassQuery, KeepsTheNearestUpToTheLimit)
{
    QByteArray json = "{\"elements\":[";
    // Node i sits at 45.764 + i * 0.001 and is named i, written farthest first. chop then removes
    // the comma after the last element.
    for (int i = 30; i > 0; --i)
        json += QStringLiteral("{\"type\":\"node\",\"lat\":%1,\"lon\":4.8357,\"tags\":{\"name\":\"%2\"}},")
                    .arg(45.764 + i * 0.001)
                    .arg(i)
                    .toUtf8();
    json.chop(1);
    json += "]}";
    const std::optional<MapPlaceList> places = OverpassQuery::parse(json, lyon());
    ASSERT_TRUE(places);
    // With a limit of 25, the nodes named 1 to 25 remain, nearest first, and nodes 26 to 30 are
    // dropped.
    ASSERT_EQ(places->size(), 25);
    EXPECT_EQ(places->first().name, QStringLiteral("1"));
    EXPECT_EQ(places->last().name, QStringLiteral("25"));
}

struct BrokenCase {
    const char *what;
    const char *json;
};

class OverpassBrokenAnswer : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(OverpassBrokenAnswer, IsAFailedSearch)
{
    EXPECT_FALSE(OverpassQuery::parse(QByteArray(GetParam().json), lyon()).has_value()) << GetParam().what;
}

// The first two fail as JSON. A missing elements array, or a remark beside an empty one, must also
// count as a failed search, not as an empty result.
INSTANTIATE_TEST_SUITE_P(
    Answers, OverpassBrokenAnswer,
    ::testing::Values(
        BrokenCase{"cut short", R"({"elements":[{"type":"node","lat":45.7)"},
        BrokenCase{"not JSON", "<html><body>Too many requests</body></html>"},
        BrokenCase{"no elements", R"({"version":0.6})"},
        BrokenCase{"server error",
                   R"({"elements":[],"remark":"runtime error: Query timed out in \"query\" at line 3"})"}));

TEST(OverpassQuery, AnEmptyAnswerIsASearchThatFoundNothing)
{
    const std::optional<MapPlaceList> places = OverpassQuery::parse(R"({"elements":[]})", lyon());
    ASSERT_TRUE(places);
    EXPECT_TRUE(places->isEmpty());
}

// A shop named with 300,000 characters froze the map at every repaint; no name shown needs more
// than a couple hundred, and a character outside the basic plane is never cut in half.
TEST(OverpassQuery, CapsTheNamesItReads)
{
    const QString huge(300'000, QLatin1Char('W'));
    // The wrench emoji is two UTF-16 units that follow 199 letters. The expected locality of
    // exactly 199 letters shows that the character is dropped whole where the cap falls.
    const QString emoji = QString(199, QLatin1Char('a')) + QString::fromUtf8("🔧") + QStringLiteral("tail");
    const QByteArray json = QStringLiteral(R"({"elements":[{"type":"node","lat":45.76,"lon":4.83,)"
                                           R"("tags":{"name":"%1","addr:street":"%1","addr:city":"%2"}}]})")
                                .arg(huge, emoji)
                                .toUtf8();
    const std::optional<MapPlaceList> places = OverpassQuery::parse(json, lyon());
    ASSERT_TRUE(places && places->size() == 1);
    EXPECT_EQ(places->first().name->size(), maxOutsideNameLength);
    EXPECT_EQ(places->first().thoroughfare->size(), maxOutsideNameLength);
    EXPECT_EQ(*places->first().locality, QString(199, QLatin1Char('a')));
}

// A 2000 m margin either side of 392 km allows for the sphere's radius and rounding.
TEST(OverpassQuery, MeasuresDistancesOnTheSphere)
{
    // Paris to Lyon is about 392 km as the crow flies.
    EXPECT_NEAR(OverpassQuery::distance({48.8566, 2.3522}, {45.764, 4.8357}), 392000, 2000);
}

} // namespace
} // namespace kestrova::test
