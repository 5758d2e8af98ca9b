/*
 * Tests the text helpers of the repair finder. RepairSearchTerms builds a maps search query from a
 * warranty's category and brand, and the map tags to search for each category. RepairShopText
 * gives a found place its title and a one-line address. The query cases fix each category's words
 * and show that the brand is added as it is stored, after a single space.
 */
#include "detail/RepairSearchTerms.h"
#include "detail/RepairShopText.h"

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

struct QueryCase {
    WarrantyCategory category;
    std::optional<const char *> brand;
    const char *query;
};

class RepairSearchQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(RepairSearchQuery, IsTheCategoryTextThenTheBrand)
{
    const QueryCase &c = GetParam();
    // Turns the case's optional C string into the optional QString the query takes; an absent
    // brand stays absent.
    const std::optional<QString> brand =
        c.brand ? std::optional<QString>(QString::fromUtf8(*c.brand)) : std::nullopt;
    EXPECT_EQ(RepairSearchTerms::repairSearchQuery(c.category, brand), QString::fromUtf8(c.query));
}

// The brand is never trimmed: " Dell " keeps both its spaces. Car is the only case that leads with
// other words than the repair word. Custom gives the same text as other.
INSTANTIATE_TEST_SUITE_P(
    Categories, RepairSearchQuery,
    ::testing::Values(QueryCase{WarrantyCategory::phone, "Acme", "réparation smartphone téléphone Acme"},
                      QueryCase{WarrantyCategory::tv, std::nullopt, "réparation TV écran"},
                      QueryCase{WarrantyCategory::appliance, std::nullopt, "réparation électroménager"},
                      QueryCase{WarrantyCategory::computer, " Dell ",
                                "réparation ordinateur informatique  Dell "},
                      QueryCase{WarrantyCategory::watch, std::nullopt, "horlogerie réparation montre"},
                      QueryCase{WarrantyCategory::audio, std::nullopt, "réparation audio hi-fi"},
                      QueryCase{WarrantyCategory::car, "Renault", "garage automobile mécanique Renault"},
                      QueryCase{WarrantyCategory::home, std::nullopt, "réparation maison jardin bricolage"},
                      QueryCase{WarrantyCategory::other, std::nullopt, "réparation électronique"},
                      QueryCase{WarrantyCategory::custom, std::nullopt, "réparation électronique"},
                      // A brand stored empty still adds its space.
                      QueryCase{WarrantyCategory::other, "", "réparation électronique "}));

// Each category must yield at least one tag, and each tag a non-empty key and value; the three
// checks below pin down single tags.
TEST(RepairSearchTerms, EveryCategoryHasShopsToLookFor)
{
    for (WarrantyCategory category : allWarrantyCategories()) {
        const QList<OsmTag> tags = RepairSearchTerms::shopTags(category);
        EXPECT_FALSE(tags.isEmpty()) << rawValue(category).toStdString();
        for (const OsmTag &tag : tags)
            EXPECT_TRUE(!tag.key.isEmpty() && !tag.value.isEmpty()) << rawValue(category).toStdString();
    }
    EXPECT_TRUE(RepairSearchTerms::shopTags(WarrantyCategory::car)
                    .contains(OsmTag{QStringLiteral("shop"), QStringLiteral("car_repair")}));
    EXPECT_TRUE(RepairSearchTerms::shopTags(WarrantyCategory::watch)
                    .contains(OsmTag{QStringLiteral("craft"), QStringLiteral("watchmaker")}));
    EXPECT_TRUE(RepairSearchTerms::shopTags(WarrantyCategory::phone)
                    .contains(OsmTag{QStringLiteral("craft"), QStringLiteral("electronics_repair")}));
}

struct AddressCase {
    std::optional<const char *> thoroughfare;
    std::optional<const char *> locality;
    std::optional<const char *> address;
};

class RepairShopAddress : public ::testing::TestWithParam<AddressCase> {};

// Maps an absent C string to nullopt and converts a present one from UTF-8.
std::optional<QString> text(std::optional<const char *> value)
{
    return value ? std::optional<QString>(QString::fromUtf8(*value)) : std::nullopt;
}

TEST_P(RepairShopAddress, JoinsTheKnownParts)
{
    const AddressCase &c = GetParam();
    // A place built from name, coordinate, thoroughfare and locality; only the last two shape the
    // address.
    const MapPlace place{QStringLiteral("Atelier"), {45, 4}, text(c.thoroughfare), text(c.locality)};
    EXPECT_EQ(RepairShopText::formattedAddress(place), text(c.address));
}

// Known parts are joined with ", " in street-then-town order; with neither part the address itself
// is absent, not empty.
INSTANTIATE_TEST_SUITE_P(Parts, RepairShopAddress,
                         ::testing::Values(AddressCase{"12 Rue Mercière", "Lyon", "12 Rue Mercière, Lyon"},
                                           AddressCase{std::nullopt, "Lyon", "Lyon"},
                                           AddressCase{"Quai Perrache", std::nullopt, "Quai Perrache"},
                                           AddressCase{std::nullopt, std::nullopt, std::nullopt}));

TEST(RepairShopText, ANamelessPlaceIsARepairer)
{
    // A place with no name is titled with the generic repairer word; a named place keeps its name.
    EXPECT_EQ(RepairShopText::title(MapPlace{std::nullopt, {45, 4}, std::nullopt, std::nullopt}),
              QString::fromUtf8("Réparateur"));
    EXPECT_EQ(RepairShopText::title(MapPlace{QStringLiteral("Atelier"), {45, 4}, std::nullopt, std::nullopt}),
              QStringLiteral("Atelier"));
}

} // namespace
} // namespace kestrova::test
