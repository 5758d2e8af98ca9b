/*
 * Checks how TillTicketParser::parseElectroDepotTicket turns till-ticket lines into ProductInfo
 * entries. Each article is a designation line followed by a calculation line ("code qty X unit =
 * total"), and a "Garantie jusqu'au" line selects the article it follows, but only up to the next
 * article. The tests fix how brand, name, reference, category and price come from the designation
 * words and the total, and which lines produce no article.
 */
#include "AnalysisTestSupport.h"

#include "analysis/TillTicketParser.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {
// Feeds the literal lines through u8Lines so each test can list the ticket lines inline.
QList<ProductInfo> parse(std::initializer_list<const char *> lines)
{
    return TillTicketParser::parseElectroDepotTicket(u8Lines(lines));
}
} // namespace

// "HOOVER" after the designation prefix becomes the brand "Hoover", the words after it give the
// reference "H3W 49TE", the total "399,99" is read with a decimal comma, and the dated warranty
// line leaves warrantyMonths unset.
TEST(TillTicket, ArticleWithWarrantyLineIsSelected)
{
    const auto products =
        parse({"LL FRONT HOOVER H3W 49TE", "12345678 1 X 399,99 = 399,99", "Garantie jusqu'au 12/05/2027"});
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].name, u8("Hoover H3W 49TE"));
    EXPECT_EQ(products[0].reference, u8("H3W 49TE"));
    EXPECT_EQ(products[0].price, 399.99);
    EXPECT_EQ(products[0].category, WarrantyCategory::appliance);
    EXPECT_EQ(products[0].brand, u8("Hoover"));
    EXPECT_TRUE(products[0].isSelected);
    EXPECT_FALSE(products[0].warrantyMonths.has_value());
}

// The warranty line after the second article selects that article only, and never the one before
// it.
TEST(TillTicket, SelectionNeedsAWarrantyLineBeforeTheNextArticle)
{
    EXPECT_FALSE(parse({"LL FRONT HOOVER H3W 49TE", "12345678 1 X 399,99 = 399,99"})[0].isSelected);
    const auto products = parse({"LL FRONT HOOVER H3W 49TE", "12345678 1 X 399,99 = 399,99", "TV LG 55UR7400",
                                 "34567890 1 X 449,00 = 449,00", "Garantie jusqu'au 12/05/2027"});
    ASSERT_EQ(products.size(), 2);
    EXPECT_FALSE(products[0].isSelected);
    EXPECT_TRUE(products[1].isSelected);
}

// An article with no brand word is never selected, keeps its designation as written, and takes its
// reference from the code "23456789" on its calculation line.
TEST(TillTicket, AccessoryIsNeverSelected)
{
    const auto products =
        parse({"TUYAU VIDANGE 2M", "23456789 1 x 9,99 = 9,99", "Garantie jusqu'au 12/05/2027"});
    ASSERT_EQ(products.size(), 1);
    EXPECT_FALSE(products[0].isSelected);
    EXPECT_EQ(products[0].category, WarrantyCategory::other);
    EXPECT_FALSE(products[0].brand.has_value());
    EXPECT_EQ(products[0].name, u8("TUYAU VIDANGE 2M"));
    EXPECT_EQ(products[0].reference, u8("23456789"));
}

// With no words after "BEKO", the name is the brand alone and the reference falls back to the
// article code.
TEST(TillTicket, BrandWordIsCapitalisedAndStartsTheName)
{
    const auto tv = parse({"TV LG 55UR7400", "34567890 1 X 449,00 = 449,00"});
    ASSERT_EQ(tv.size(), 1);
    EXPECT_EQ(tv[0].category, WarrantyCategory::tv);
    EXPECT_EQ(tv[0].brand, u8("Lg"));
    EXPECT_EQ(tv[0].name, u8("Lg 55UR7400"));
    EXPECT_EQ(tv[0].reference, u8("55UR7400"));

    const auto beko = parse({"LAVE-LINGE BEKO", "45678901 1 X 299,00 = 299,00"});
    ASSERT_EQ(beko.size(), 1);
    EXPECT_EQ(beko[0].name, u8("Beko"));
    EXPECT_EQ(beko[0].reference, u8("45678901"));
    EXPECT_EQ(beko[0].category, WarrantyCategory::other);
}

TEST(TillTicket, LinesThatAreNoDesignation)
{
    // Each of these lines fails as a designation, and a designation with no calculation line also
    // yields nothing.
    for (const char *designation : {"LL AB", "lave linge beko", "Total articles", "Garantie Hoover"})
        EXPECT_TRUE(parse({designation, "12345678 1 X 399,99 = 399,99"}).isEmpty()) << designation;
    EXPECT_TRUE(parse({"LL FRONT HOOVER H3W 49TE"}).isEmpty());
}

TEST(TillTicket, TotalWithThousandsPointHasNoPrice)
{
    // A point used as a thousands separator leaves the price unset, but the article is still
    // returned.
    const auto products = parse({"LL FRONT HOOVER H3W 49TE", "12345678 1 X 1.299,00 = 1.299,00"});
    ASSERT_EQ(products.size(), 1);
    EXPECT_FALSE(products[0].price.has_value());
}

TEST(TillTicket, TotalWithThousandsSpaceIsItsPrice)
{
    // An ordinary space, a no-break space and a narrow no-break space are each accepted as the
    // thousands separator, so each total reads as 1299.0.
    for (const char *line : {"16641501 1 X 1 299,00 = 1 299,00", "16641501 1 X 1\u00a0299,00 = 1\u00a0299,00",
                             "16641501 1 X 1\u202f299,00 = 1\u202f299,00"}) {
        const auto products = parse({"TV LG OLED55C3", line});
        ASSERT_EQ(products.size(), 1) << line;
        EXPECT_EQ(products[0].price, 1299.0) << line;
        EXPECT_EQ(products[0].name, u8("Lg OLED55C3")) << line;
    }
}

TEST(TillTicket, CalculationLineIsNotReadAsTheNextDesignation)
{
    // A second calculation line with no designation before it adds no article.
    const auto products =
        parse({"LL FRONT HOOVER H3W 49TE", "12345678 1 X 399,99 = 399,99", "98765432 1 X 19,99 = 19,99"});
    EXPECT_EQ(products.size(), 1);
}

// A maker outside the ticket's brand words, named on the designation line, is the brand.
TEST(TillTicketParser, ArticleNamingAnotherMakerGetsItsBrand)
{
    // JBL keeps its capitals and the whole designation stays the name, while DYSON becomes
    // "Dyson", and the hose article still has no brand.
    const auto products = TillTicketParser::parseElectroDepotTicket(
        u8Lines({"ENCEINTE JBL CHARGE 5", "12345678 1 X 179,99 = 179,99", "ASP DYSON V15 DETECT",
                 "23456789 1 X 699,00 = 699,00", "TUYAU VIDANGE 2M", "34567890 1 X 9,99 = 9,99"}));
    ASSERT_EQ(products.size(), 3);
    EXPECT_EQ(products[0].brand, u8("JBL"));
    EXPECT_EQ(products[0].name, u8("ENCEINTE JBL CHARGE 5"));
    EXPECT_EQ(products[1].brand, u8("Dyson"));
    EXPECT_FALSE(products[2].brand.has_value());
}
