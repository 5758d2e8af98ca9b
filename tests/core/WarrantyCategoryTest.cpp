/*
 * Checks how warranty categories map to and from their stored raw values. Parsing accepts a raw
 * value only on an exact match, so a different case, a trailing space or an empty string gives no
 * category. The full list holds ten categories from phone to custom, and each one parses back from
 * its own raw value. The custom and tv categories must also show their expected display names,
 * symbol and colour.
 */
#include "core/WarrantyCategory.h"

#include <gtest/gtest.h>

using namespace kestrova;

// One parsing case: the raw text given to the parser and the category it must return, or nullopt
// when the text must be rejected.
struct RawCase {
    const char *raw;
    std::optional<WarrantyCategory> expected;
};
class CategoryFromRaw : public ::testing::TestWithParam<RawCase> {};

TEST_P(CategoryFromRaw, ComparesTheRawValueExactly)
{
    EXPECT_EQ(warrantyCategoryFromRawValue(QString::fromUtf8(GetParam().raw)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Raw, CategoryFromRaw,
                         ::testing::Values(RawCase{"phone", WarrantyCategory::phone},
                                           RawCase{"custom", WarrantyCategory::custom},
                                           RawCase{"Phone", std::nullopt}, RawCase{"TV", std::nullopt},
                                           RawCase{"", std::nullopt}, RawCase{"tv ", std::nullopt}));

TEST(WarrantyCategory, ListsTenCasesInDeclarationOrder)
{
    const auto &all = allWarrantyCategories();
    ASSERT_EQ(all.size(), 10);
    EXPECT_EQ(all.first(), WarrantyCategory::phone);
    EXPECT_EQ(all.last(), WarrantyCategory::custom);
    // The parser must return each listed category for that category's own raw value, so two
    // categories sharing a raw value, or a category the parser cannot read, fails here.
    for (WarrantyCategory c : all)
        EXPECT_EQ(warrantyCategoryFromRawValue(rawValue(c)), c);
}

TEST(WarrantyCategory, CustomShowsItsFrenchNameSymbolAndColour)
{
    EXPECT_EQ(displayName(WarrantyCategory::custom), QString::fromUtf8("Personnalisée"));
    EXPECT_EQ(iconName(WarrantyCategory::custom), QStringLiteral("tag"));
    EXPECT_EQ(colorName(WarrantyCategory::custom), QStringLiteral("indigo"));
    EXPECT_EQ(displayName(WarrantyCategory::tv), QString::fromUtf8("TV / Écran"));
}
