/*
 * Pins the tables of WarrantyKnowledgeBase by their sizes and order. It then checks category and
 * brand detection on sample texts, the default warranty length for each category, and how
 * applyDefaultWarranty fills product lengths. The detection tests are tables of named cases whose
 * name field becomes the test name through CaseName. Their expectations show that rules are tried
 * in table order and that the first matching one decides.
 */
#include "AnalysisTestSupport.h"

#include "analysis/WarrantyKnowledgeBase.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
namespace kb = kestrova::WarrantyKnowledgeBase;

TEST(WarrantyKnowledgeBase, TablesHaveTheirSizesAndOrder)
{
    // Counting every phrase across all rules catches a phrase added or dropped inside a rule,
    // which a count of rules alone would miss.
    qsizetype phrases = 0;
    for (const auto &rule : kb::categoryRules())
        phrases += rule.phrases.size();
    EXPECT_EQ(phrases, 197);
    ASSERT_EQ(kb::categoryRules().size(), 8);
    EXPECT_EQ(kb::categoryRules().first().category, WarrantyCategory::computer);
    EXPECT_EQ(kb::categoryRules().last().category, WarrantyCategory::home);
    EXPECT_EQ(kb::brandRules().size(), 81);
    EXPECT_EQ(kb::secondaryBrandRules().size(), 47);
    qsizetype keywords = 0;
    for (const auto &pair : kb::fallbackCategoryKeywords())
        keywords += pair.second.size();
    // The expected sum is written as one term per keyword group, in the order listed, so a change
    // shows which group moved: 13+9+11+7+25+11+23+9 = 108.
    EXPECT_EQ(keywords, 13 + 9 + 11 + 7 + 25 + 11 + 23 + 9);
}

struct CategoryCase {
    const char *name;
    const char *text;
    WarrantyCategory expected;
};

class DetectCategory : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(DetectCategory, FirstMatchingPhraseWins)
{
    EXPECT_EQ(kb::detectCategory(u8(GetParam().text)), GetParam().expected);
}

// Phrases match inside longer words: the oven phrase is found in a word for fork, and the car
// phrase is found at the start of a phone maker's name. A boundary-guarded phrase fails inside
// "Samba". With "Edge 40", the phone rule matches before the car rule and wins. The fallback
// keywords match only lower-case text, so the same words with capitals give other. Empty text
// gives other.
INSTANTIATE_TEST_SUITE_P(
    Texts, DetectCategory,
    ::testing::Values(CategoryCase{"WashingMachine", "Lave-linge hublot", WarrantyCategory::appliance},
                      CategoryCase{"FourInsideFourchette", "Fourchette inox", WarrantyCategory::appliance},
                      CategoryCase{"MotoInsideMotorola", "Motorola G54", WarrantyCategory::car},
                      CategoryCase{"PhoneRuleFirst", "Motorola Edge 40", WarrantyCategory::phone},
                      CategoryCase{"WholeWordMba", "MBA 13 M3", WarrantyCategory::computer},
                      CategoryCase{"MbaInsideWord", "Samba", WarrantyCategory::other},
                      CategoryCase{"Television", "Télévision 55 pouces", WarrantyCategory::tv},
                      CategoryCase{"FallbackMonitor", "moniteur gaming 27", WarrantyCategory::tv},
                      CategoryCase{"FallbackLowerCase", "pelouse synthétique", WarrantyCategory::home},
                      CategoryCase{"FallbackComparesAsPassed", "Pelouse Synthétique",
                                   WarrantyCategory::other},
                      CategoryCase{"Nothing", "", WarrantyCategory::other}),
    CaseName());

struct BrandCase {
    const char *name;
    const char *text;
    const char *brand; // nullptr: none
};

class BrandFromKnowledgeBase : public ::testing::TestWithParam<BrandCase> {};

TEST_P(BrandFromKnowledgeBase, FirstMatchingRuleWins)
{
    const auto brand = kb::brandFromKnowledgeBase(u8(GetParam().text));
    // A null brand in the table means no brand may be found, so the expectation switches to
    // has_value.
    if (GetParam().brand)
        EXPECT_EQ(brand, u8(GetParam().brand));
    else
        EXPECT_FALSE(brand.has_value());
}

// The cases expect a sub-brand to map to its parent maker, a name with an umlaut to come back
// without it, and an ampersand spelling to come back in the table's own spelling. A longer word
// containing a short brand gives none. "highoner" still matches because boundaries are checked
// only at the outer ends of the pattern. A second alternative with a space also matches.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrandFromKnowledgeBase,
    ::testing::Values(BrandCase{"BoschBeforeProfessional", "Perceuse Bosch Professional", "Bosch"},
                      BrandCase{"PlayStation", "Manette PlayStation 5", "Sony"},
                      BrandCase{"Redmi", "Redmi Note 13", "Xiaomi"}, BrandCase{"LG", "LG 55UR", "LG"},
                      BrandCase{"KarcherNormalised", "Aspirateur Kärcher", "Karcher"},
                      BrandCase{"BlackAndDecker", "Black & Decker", "Black+Decker"},
                      BrandCase{"HpeIsNoBrand", "HPE", nullptr},
                      BrandCase{"BoundaryOnlyAtPatternEnds", "highoner", "Highone"},
                      BrandCase{"SecondAlternative", "xhigh one", "Highone"}),
    CaseName());

TEST(WarrantyKnowledgeBase, DetectBrandFallsBackOnTheTextAsPassed)
{
    // "hp" without boundaries in the main table does not match "hpe"; the secondary table adds them too.
    EXPECT_FALSE(kb::detectBrand(u8("hpe proliant")).has_value());
    // With a word boundary before it, the short brand name is found at the end of the text through
    // the secondary table.
    EXPECT_EQ(kb::detectBrand(u8("imprimante hp")), u8("HP"));
}

TEST(WarrantyKnowledgeBase, DefaultMonths)
{
    // Listed categories such as tv and other default to 24 months, while custom and an absent
    // category have no default length at all.
    EXPECT_EQ(kb::defaultMonthsForCategory(WarrantyCategory::tv), 24);
    EXPECT_EQ(kb::defaultMonthsForCategory(WarrantyCategory::other), 24);
    EXPECT_FALSE(kb::defaultMonthsForCategory(WarrantyCategory::custom).has_value());
    EXPECT_FALSE(kb::defaultMonthsForCategory(std::nullopt).has_value());
}

TEST(WarrantyKnowledgeBase, ApplyDefaultWarrantyFillsOnlyMissingLengths)
{
    ParsedWarrantyInfo info;
    info.warrantyMonths = 36;
    info.products = {ProductInfo{}, ProductInfo{}};
    info.products[1].warrantyMonths = 12;
    // Only products without a length take one: the first product inherits the document's 36 months
    // and the second keeps its own 12.
    kb::applyDefaultWarranty(info);
    EXPECT_EQ(info.products[0].warrantyMonths, 36);
    EXPECT_EQ(info.products[1].warrantyMonths, 12);

    ParsedWarrantyInfo custom;
    custom.category = WarrantyCategory::custom;
    custom.products = {ProductInfo{}};
    custom.products[0].category = WarrantyCategory::tv;
    // The document's category is custom, so the document gets no length, yet the product's own tv
    // category still gives it 24 months. Defaults are looked up for each product's category, not
    // copied from the document.
    kb::applyDefaultWarranty(custom);
    EXPECT_FALSE(custom.warrantyMonths.has_value());
    EXPECT_EQ(custom.products[0].warrantyMonths, 24);
}
