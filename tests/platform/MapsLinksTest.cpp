/*
 * Checks the search and place links built on a configured maps site. The text goes under q, fully
 * percent-encoded, and a place link puts its coordinate under ll before the name. Coordinates are
 * written in the shortest form that reads back exactly, with a full stop in any locale. Of the
 * configured address only the scheme, host and port are kept, and an empty or unusable address
 * gives an invalid URL instead of a link.
 */
#include "platform/maps/MapsLinks.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

const QUrl site(QStringLiteral("https://maps.example.org"));

struct SearchCase {
    const char *text;
    const char *address;
};

class MapsSearchLink : public ::testing::TestWithParam<SearchCase> {};

TEST_P(MapsSearchLink, CarriesTheEncodedTextUnderQ)
{
    // The link is compared in fully encoded form, so spaces show as %20 and non-ASCII text as its
    // UTF-8 bytes, for example é as %C3%A9.
    EXPECT_EQ(MapsLinks(site).search(QString::fromUtf8(GetParam().text)).toString(QUrl::FullyEncoded),
              QString::fromUtf8(GetParam().address));
}

INSTANTIATE_TEST_SUITE_P(
    Queries, MapsSearchLink,
    ::testing::Values(
        SearchCase{"réparation smartphone téléphone Acme",
                   "https://maps.example.org/?q=r%C3%A9paration%20smartphone%20t%C3%A9l%C3%A9phone%20Acme"},
        SearchCase{"réparation électronique",
                   "https://maps.example.org/?q=r%C3%A9paration%20%C3%A9lectronique"},
        // Characters that would end or split the value are encoded too.
        SearchCase{"garage AT&T =+#?/", "https://maps.example.org/?q=garage%20AT%26T%20%3D%2B%23%3F%2F"},
        SearchCase{"", "https://maps.example.org/?q="}));

struct PlaceCase {
    double latitude;
    double longitude;
    const char *name;
    const char *address;
};

class MapsPlaceLink : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(MapsPlaceLink, PutsTheCoordinateBeforeTheName)
{
    const PlaceCase &c = GetParam();
    const QUrl link = MapsLinks(site).place({c.latitude, c.longitude}, QString::fromUtf8(c.name));
    EXPECT_EQ(link.toString(QUrl::FullyEncoded), QString::fromUtf8(c.address));
}

// As a double, 0.1 + 0.2 is not exactly 0.3, so its shortest round-trip text is
// 0.30000000000000004; 45 and 5 are written with no decimals at all.
INSTANTIATE_TEST_SUITE_P(
    Places, MapsPlaceLink,
    ::testing::Values(PlaceCase{48.8566, 2.3522, "Réparateur",
                                "https://maps.example.org/?ll=48.8566,2.3522&q=R%C3%A9parateur"},
                      PlaceCase{-33.86882, 151.209296, "Fix & Go",
                                "https://maps.example.org/?ll=-33.86882,151.209296&q=Fix%20%26%20Go"},
                      // The shortest text that reads back as the same double, never rounded to a few places.
                      PlaceCase{0.1 + 0.2, -0.5, "A",
                                "https://maps.example.org/?ll=0.30000000000000004,-0.5&q=A"},
                      PlaceCase{45, 5, "B", "https://maps.example.org/?ll=45,5&q=B"}));

TEST(MapsLinks, WritesAFullStopWhateverTheLocale)
{
    // The previous default locale is restored afterwards, so later tests do not run under French
    // formatting.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // French formatting would use a decimal comma, and the link text must not.
    EXPECT_EQ(MapsLinks::coordinateText(48.8566), QStringLiteral("48.8566"));
    QLocale::setDefault(previous);
}

TEST(MapsLinks, KeepsOnlyTheSiteOfTheConfiguredAddress)
{
    // The path /maps/index.html and the fragment #top are dropped, while port 8080 is kept.
    const MapsLinks links(QUrl(QStringLiteral("http://127.0.0.1:8080/maps/index.html#top")));
    EXPECT_EQ(links.search(QStringLiteral("x")).toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:8080/?q=x"));
}

TEST(MapsLinks, AnUnusableSiteGivesNoAddress)
{
    EXPECT_FALSE(MapsLinks(QUrl()).place({1, 2}, QStringLiteral("x")).isValid());
    // An empty address and a bare phrase both give no site, and so each kind of link is an invalid
    // URL.
    EXPECT_FALSE(MapsLinks(QUrl(QStringLiteral("not an address"))).search(QStringLiteral("x")).isValid());
}

} // namespace
} // namespace kestrova::test
