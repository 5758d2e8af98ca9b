/*
 * These tests cover CodedInvoiceParser on invoices whose products stand in blocks that each start
 * with a code line such as "0123-4567". The parser gives nothing unless net-price words appear and
 * a code stands alone on its line. Each block runs to the next code line. A one-word capitals line
 * before the name becomes the brand, written with a capital first letter and the rest lower case.
 * The first amount of the row gives the price. Blocks without a price row, with an implausible
 * name or with a zero price are dropped.
 */
#include "AnalysisTestSupport.h"

#include "analysis/CodedInvoiceParser.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {
QList<ProductInfo> parse(std::initializer_list<const char *> lines)
{
    return CodedInvoiceParser::parseCodedInvoice(u8Lines(lines));
}
} // namespace

TEST(CodedInvoice, BlockGivesNameBrandCodeAndPrice)
{
    // Price 499 is the row's first number; 20,00 is not taken. "Lave-vaisselle" gives the
    // appliance category, and the product comes out selected.
    const auto products = parse({"Désignation Qté Prix net", "0123-4567", "BOSCH",
                                 "Lave-vaisselle SMS2ITW08E", "499,00 20,00", "Total HT 499,00"});
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].name, u8("Lave-vaisselle SMS2ITW08E"));
    EXPECT_EQ(products[0].brand, u8("Bosch"));
    EXPECT_EQ(products[0].reference, u8("0123-4567"));
    EXPECT_EQ(products[0].price, 499.0);
    EXPECT_EQ(products[0].category, WarrantyCategory::appliance);
    EXPECT_TRUE(products[0].isSelected);
}

TEST(CodedInvoice, BrandLineNeedsAnotherLineAndOneWordInCapitals)
{
    using CodedInvoiceParser::buildDesignation;
    // A lone capitals line stays the designation, because a brand needs another line to follow. A
    // mixed-case or two-word first line is joined with a space. Blank lines are skipped, parts are
    // trimmed, and "DE-DIETRICH" counts as one word.
    EXPECT_EQ(buildDesignation(u8Lines({"BOSCH"})), std::make_pair(u8("BOSCH"), std::optional<QString>()));
    EXPECT_EQ(buildDesignation(u8Lines({"Bosch", "Four"})),
              std::make_pair(u8("Bosch Four"), std::optional<QString>()));
    EXPECT_EQ(buildDesignation(u8Lines({"BOSCH SIEMENS", "Four"})),
              std::make_pair(u8("BOSCH SIEMENS Four"), std::optional<QString>()));
    EXPECT_EQ(buildDesignation(u8Lines({" ", "DE-DIETRICH", " Four "})),
              std::make_pair(u8("Four"), std::optional<QString>(u8("De-dietrich"))));
}

TEST(CodedInvoice, GateNeedsNetPriceWordsAndACode)
{
    // The cases lack the price words, the code line, and a code standing alone ("Réf." precedes
    // it), respectively.
    EXPECT_TRUE(parse({"0123-4567", "Four encastrable", "499,00 20,00"}).isEmpty());
    EXPECT_TRUE(parse({"Prix net", "Four encastrable", "499,00 20,00"}).isEmpty());
    EXPECT_TRUE(parse({"Prix net", "Réf. 0123-4567", "Four encastrable", "499,00 20,00"}).isEmpty());
}

TEST(CodedInvoice, NextCodeLineEndsABlock)
{
    // The line "0123-4568" closes the first block and opens the second.
    const auto products = parse({"Prix net", "0123-4567", "Four encastrable", "499,00 20,00", "0123-4568",
                                 "Hotte aspirante", "199,00 20,00", "Total HT 698,00"});
    ASSERT_EQ(products.size(), 2);
    EXPECT_EQ(products[1].name, u8("Hotte aspirante"));
    EXPECT_EQ(products[1].price, 199.0);
}

TEST(CodedInvoice, BlocksWithoutPriceOrPlausibleNameAreDropped)
{
    // "Sous-total 1 234,00" is not taken as a price row; "Frais de port" and "AB" are not product
    // names. In the last case the 0,00 block is dropped and the next block is still read.
    EXPECT_TRUE(parse({"Prix net", "0123-4567", "Four encastrable", "Sous-total 1 234,00"}).isEmpty());
    EXPECT_TRUE(parse({"Prix net", "0123-4567", "Frais de port", "19,00 20,00"}).isEmpty());
    EXPECT_TRUE(parse({"Prix net", "0123-4567", "AB", "19,00 20,00"}).isEmpty());
    const auto products =
        parse({"Prix net", "0123-4567", "Four", "0,00 20,00", "0123-4568", "Hotte", "99,00 20,00"});
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].name, u8("Hotte"));
}

// A block whose name stands on the row of its quantity and prices: the name is the product's,
// never its brand line alone, and the quantity is no thousands group of the price.
struct NamedRowCase {
    const char *name;
    QStringList lines;
    const char *productName;
    // Null means the product is expected to have no brand.
    const char *brand; // nullptr: none
    double price;
};

class CodedInvoiceNamedRow : public ::testing::TestWithParam<NamedRowCase> {};

TEST_P(CodedInvoiceNamedRow, GivesTheRowsNameAndPrice)
{
    const auto products = CodedInvoiceParser::parseCodedInvoice(GetParam().lines);
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].name, u8(GetParam().productName));
    // The expected brand is wrapped in std::optional so that a null brand compares equal to
    // std::nullopt.
    EXPECT_EQ(products[0].brand, GetParam().brand ? std::optional(u8(GetParam().brand)) : std::nullopt);
    EXPECT_EQ(products[0].price, GetParam().price);
}

// A leading "1 " is a quantity and not a thousands group, and the name stops before it. Double
// spaces separate columns. Where the line total is garbled ("CREE 33"), the unit price gives
// 333.33. Where the unit price is unreadable ("33339"), written with a point ("433.33") or larger
// than the line total (198,33 against 158,33, with "Total HT 158,33"), the price comes from the
// line's last amount.
INSTANTIATE_TEST_SUITE_P(
    Blocks, CodedInvoiceNamedRow,
    ::testing::Values(
        NamedRowCase{"BrandLineThenNamedRow",
                     u8Lines({"Article Qté Prix net Montant HT", "2370-8903", "GARMIN",
                              "Montre Garmin Forerunner 265 1 374,99 374,99", "Total HT 374,99"}),
                     "Montre Garmin Forerunner 265", "Garmin", 374.99},
        NamedRowCase{"NamedRowAlone",
                     u8Lines({"Article Qté Prix net Montant HT", "8426-4342",
                              "Piles alcalines AA x4 1 5,41 5,41", "Total HT 5,41"}),
                     "Piles alcalines AA x4", nullptr, 5.41},
        NamedRowCase{"ColumnsFromPositions",
                     u8Lines({"Article Qté Prix net Montant HT", "2410-6379", "BOSCH",
                              "Lave-linge Bosch Série 6  1  540,83  540,83", "Total HT 540,83"}),
                     "Lave-linge Bosch Série 6", "Bosch", 540.83},
        NamedRowCase{"RowWhoseTotalWasMisread",
                     u8Lines({"Article Qté Prix net Montant HT", "7872-4460", "ELECTROLUX",
                              "Four encastrable Electrolux EOF5C50BX 1  333,33 CREE 33", "Total HT 388,73"}),
                     "Four encastrable Electrolux EOF5C50BX", "Electrolux", 333.33},
        NamedRowCase{"RowWhoseUnitPriceWasMisread",
                     u8Lines({"Article Qté Prix net Montant HT", "7872-4460", "ELECTROLUX",
                              "Four encastrable Electrolux EOF5C50BX 1 33339 333,33", "Total HT 388,73"}),
                     "Four encastrable Electrolux EOF5C50BX", "Electrolux", 333.33},
        NamedRowCase{"RowWhoseUnitPriceWasReadWithAPoint",
                     u8Lines({"Article Qté Prix net Montant HT", "9795-6376", "ELECTROLUX",
                              "Four encastrable Electrolux EOF5C50BX 1  433.33 333,33", "Total HT 333,33"}),
                     "Four encastrable Electrolux EOF5C50BX", "Electrolux", 333.33},
        NamedRowCase{"RowWhoseUnitPriceWasMisreadLarger",
                     u8Lines({"Article Qté Prix net Montant HT", "5995-6689", "HP",
                              "Imprimante HP OfficeJet Pro 9010e 1  198,33 158,33", "Total HT 158,33"}),
                     "Imprimante HP OfficeJet Pro 9010e", "Hp", 158.33}),
    CaseName());
