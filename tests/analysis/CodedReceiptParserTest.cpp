/*
 * Checks how CodedReceiptParser turns the lines of a French store receipt into products, with
 * prices read from a tax-inclusive amount column. Most tests pass literal lines through the local
 * parse helper, or straight to the parser in the table-driven suite, and compare each product's
 * name, reference, price, brand and category. The cases set which lines open the article table,
 * which lines end it, which lines start a new article and which add nothing. Two further suites
 * cover lineAmount, which picks the amount out of one row, and cleanDesignation, which splits a
 * leading reference off a name. Many rows carry OCR damage: lost, garbled or misread rate and
 * quantity columns.
 */
#include "AnalysisTestSupport.h"

#include "analysis/CodedReceiptParser.h"
#include "analysis/WarrantyKnowledgeBase.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {
// Turns C string literals into a QStringList through u8Lines, so each test can write its receipt
// as plain lines.
QList<ProductInfo> parse(std::initializer_list<const char *> lines)
{
    return CodedReceiptParser::parseCodedReceipt(u8Lines(lines));
}
} // namespace

TEST(CodedReceipt, ArticleUnderTheTaxInclusiveHeader)
{
    // The designation sits on one line and its rate, quantity, unit price and amount row on the
    // next. Only one product is expected, so the eco contribution adds none, and nothing after
    // «Sous-total 509,00» is read, including the second article.
    const auto products =
        parse({"Désignation TVA Qté Prix unitaire (TTC) Montant (TTC)",
               "SA-WW90 Lave-linge Samsung 9 kg (blanc)", "20 % 1 499,00 499,00", "Éco-participation 10,00",
               "Sous-total 509,00", "SA-WW91 Sèche-linge 8 kg", "20 % 1 399,00 399,00"});
    ASSERT_EQ(products.size(), 1);
    // The leading reference moves out of the name, and the colour in parentheses is dropped.
    EXPECT_EQ(products[0].name, u8("Lave-linge Samsung 9 kg"));
    EXPECT_EQ(products[0].reference, u8("SA-WW90"));
    // 499.0 is the last figure of the row «20 % 1 499,00 499,00»: the rate, the quantity 1 and the
    // unit price before it are not taken as the amount.
    EXPECT_EQ(products[0].price, 499.0);
    // The category is compared with detectCategory on the lowercased name, reference and raw
    // designation joined by spaces, which pins down the text the parser classifies rather than a
    // fixed category value.
    EXPECT_EQ(products[0].category, WarrantyKnowledgeBase::detectCategory(u8(
                                        "lave-linge samsung 9 kg sa-ww90 lave-linge samsung 9 kg (blanc)")));
    EXPECT_EQ(products[0].brand, u8("Samsung"));
    EXPECT_TRUE(products[0].isSelected);
}

TEST(CodedReceipt, BrandLineKeepsTheReferenceInTheName)
{
    const auto products =
        parse({"Prix (TTC)", "SAMSUNG", "SA-WW90 Lave-linge 9 kg (blanc)", "20 % 1 499,00 499,00"});
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].name, u8("SAMSUNG SA-WW90 Lave-linge 9 kg"));
    EXPECT_FALSE(products[0].reference.has_value());
}

TEST(CodedReceipt, DesignationOnThePriceLineGivesNoBrand)
{
    // Designation and row on one line: the name is the text before the rate, and no brand comes
    // out of it.
    const auto products = parse({"Prix (TTC)", "Casque audio Bluetooth 20 % 1 89,99 89,99"});
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].name, u8("Casque audio Bluetooth"));
    EXPECT_FALSE(products[0].brand.has_value());
    EXPECT_EQ(products[0].price, 89.99);
}

TEST(CodedReceipt, LineWithoutAmountStartsTheNextArticle)
{
    // «Hotte aspirante» carries no amount, so it opens a second article instead of adding to the
    // oven's name.
    const auto products = parse({"Prix (TTC)", "Four encastrable", "20 % 1 299,00 299,00", "Hotte aspirante",
                                 "20 % 1 199,00 199,00"});
    ASSERT_EQ(products.size(), 2);
    EXPECT_EQ(products[1].name, u8("Hotte aspirante"));
    EXPECT_EQ(products[1].price, 199.0);
}

TEST(CodedReceipt, WalkStartsAfterTheLastHeaderAndNeedsOne)
{
    // Neither list has a «(TTC)» header before its articles, and the first shows that a «(TTC)»
    // total at the end does not open a table either, so both give no products.
    EXPECT_TRUE(parse({"Four encastrable", "20 % 1 299,00 299,00", "Total (TTC) 1 299,00"}).isEmpty());
    EXPECT_TRUE(parse({"Four encastrable", "20 % 1 299,00 299,00"}).isEmpty());
}

// The total line holds «(TTC)» as the header does, with its amount: the table starts after the header.
TEST(CodedReceipt, TotalLineIsNoHeader)
{
    // The laptop's designation spans two lines and is joined with one space. The last line holds
    // «(TTC)» and an amount, and is not taken as a header that would open an empty table after it.
    const auto products = parse({"Désignation TVA Qté Prix unitaire (TTC) Montant (TTC)",
                                 "PC portable Lenovo IdeaPad Slim 5 16\"",
                                 "16 Go / 512 Go SSD / Windows 11 20 % 1 799,99 799,99",
                                 "Souris sans fil Logitech 20 % 1 39,99 39,99",
                                 "Housse 16\" 20 % 1 24,90 24,90", "Total (TTC) 864,88 €"});
    ASSERT_EQ(products.size(), 3);
    EXPECT_EQ(products[0].name, u8("PC portable Lenovo IdeaPad Slim 5 16\" 16 Go / 512 Go SSD / Windows 11"));
    EXPECT_EQ(products[0].price, 799.99);
    EXPECT_EQ(products[1].price, 39.99);
    EXPECT_EQ(products[2].price, 24.90);
}

TEST(CodedReceipt, EcoLinesAddNothing)
{
    // Eco lines before, between and without an amount add no product and do not join the oven's
    // name or change its price.
    const auto products = parse({"Prix (TTC)", "Éco-part 2,50", "Four encastrable", "20 % 1 299,00 299,00",
                                 "écotaxe 0,50", "écotaxe", "Hotte aspirante", "20 % 1 199,00 199,00"});
    ASSERT_EQ(products.size(), 2);
    EXPECT_EQ(products[0].name, u8("Four encastrable"));
    EXPECT_EQ(products[0].price, 299.0);
}

TEST(CodedReceipt, FooterEndsTheWholeParse)
{
    // «Mode de paiement CB» stops the parse, so the hood's row after it is never read and one
    // product remains.
    const auto products = parse({"Prix (TTC)", "Four encastrable", "20 % 1 299,00 299,00",
                                 "Mode de paiement CB", "Hotte aspirante", "20 % 1 199,00 199,00"});
    EXPECT_EQ(products.size(), 1);
}

// One lineAmount case: name becomes the test's name through CaseName, and expected is nullopt when
// the row has no amount.
struct LineAmountCase {
    const char *name;
    const char *text;
    std::optional<double> expected;
};

class LineAmount : public ::testing::TestWithParam<LineAmountCase> {};

TEST_P(LineAmount, DropsAGluedQuantity)
{
    EXPECT_EQ(CodedReceiptParser::lineAmount(u8(GetParam().text)), GetParam().expected);
}

// «20 % 1 299,00» gives 299, not 1299, because a lone 1 glued before an amount is read as the
// quantity. With the quantity separate, «1 1 299,00» gives 1299. Of «2 49,90 99,80» the last
// amount, 99.8, is kept. A misread quantity «ai» or a point-decimal unit price does not change the
// pick, and «20 % 1» gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineAmount,
    ::testing::Values(LineAmountCase{"GluedQuantity", "20 % 1 299,00", 299.0},
                      LineAmountCase{"SeparateQuantity", "20 % 1 1 299,00 1 299,00", 1299.0},
                      LineAmountCase{"TwoAmounts", "20 % 2 49,90 99,80", 99.8},
                      LineAmountCase{"DecimalRate", "5,5 % 12,99", 12.99},
                      LineAmountCase{"UnitPriceEqualToTheTotal", "20 % ai 1 299,00 1 299,00", 1299.0},
                      LineAmountCase{"NoAmount", "20 % 1", std::nullopt},
                      LineAmountCase{"UnitPriceWithAPoint", "20 % 1  199.99 799,99", 799.99}),
    CaseName());

// cleanDesignation gives an optional name and an optional reference.
TEST(CodedReceipt, CleanDesignation)
{
    using CodedReceiptParser::cleanDesignation;
    // The capitals-and-digits code AB-12 becomes the reference, and both «(reconditionné)» and the
    // trailing «garantie» leave the name.
    EXPECT_EQ(cleanDesignation(u8("AB-12 Sèche-linge (reconditionné) garantie")),
              std::make_pair(std::optional(u8("Sèche-linge")), std::optional(u8("AB-12"))));
    // Mixed-case «Ab-12» is not taken as a reference and stays in the name.
    EXPECT_EQ(cleanDesignation(u8("Ab-12 Sèche-linge")),
              std::make_pair(std::optional(u8("Ab-12 Sèche-linge")), std::optional<QString>()));
    // 79 a's, two spaces and 20 b's make 101 characters; the expected name is the 79 a's alone,
    // without the spaces or the b's.
    const QString hundred = QString(79, u'a') + QStringLiteral("  ") + QString(20, u'b');
    EXPECT_EQ(cleanDesignation(hundred).first, QString(79, u'a'));
    // A blank designation gives neither a name nor a reference.
    EXPECT_EQ(cleanDesignation(u8("   ")),
              std::make_pair(std::optional<QString>(), std::optional<QString>()));
}

// Designations lose the columns printed between them and the rate, and an article whose name
// begins with «éco» is no eco contribution.
struct ReceiptDesignationCase {
    const char *name;
    // Receipt lines fed to the parser, header included.
    QStringList lines;
    // Expected names, one per product, in receipt order.
    QStringList names;
    // Expected prices in the same order, with -1 for a product without a price.
    QList<double> prices;
};

class CodedReceiptDesignation : public ::testing::TestWithParam<ReceiptDesignationCase> {};

TEST_P(CodedReceiptDesignation, HoldsNoColumnAndKeepsEveryArticle)
{
    // The lines are already a QStringList, so the parser is called directly, not through parse.
    const auto products = CodedReceiptParser::parseCodedReceipt(GetParam().lines);
    QStringList names;
    QList<double> prices;
    for (const ProductInfo &product : products) {
        names.append(product.name);
        // A missing price becomes -1, so a product without one still shows in the compared list
        // instead of shifting the others.
        prices.append(product.price.value_or(-1));
    }
    EXPECT_EQ(names, GetParam().names);
    EXPECT_EQ(prices, GetParam().prices);
}

// Rows where the unit price comes before the rate, or extra quantity figures were read, keep none
// of those figures in the name. A quantity before a three-digit price still gives 1299. Rates «5,5
// %», «52. %», «5,3 70», «5,5:%», «5,5» and «5,370» are all cut from the name. A row whose name is
// only read below it, as the HDMI cable's is, still pairs them. A name starting with «Écouteurs»
// stays an article while «Éco-participation» adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Receipts, CodedReceiptDesignation,
    ::testing::Values(
        ReceiptDesignationCase{
            "UnitPriceBeforeTheRate",
            u8Lines({"Désignation Prix unitaire (TTC) TVA Qté Total",
                     "Console Nintendo Switch OLED 349,99 20 % 1 349,99",
                     "Lave-linge Bosch Série 6 9 kg 649,00 20 % 1 649,00", "Sous-total 998,99"}),
            u8Lines({"Console Nintendo Switch OLED", "Lave-linge Bosch Série 6 9 kg"}),
            {349.99, 649.0}},
        ReceiptDesignationCase{
            "UnitPriceBeforeMisreadColumns",
            u8Lines({"Désignation Prix unitaire (TTC) TVA Qté Total",
                     "Imprimante HP OfficeJet Pro 9010e 189,99 20 % 1 1  189,99",
                     "Micro-ondes Whirlpool MWP 203 W 149,99 20 % 1  149,99", "Sous-total 339,98"}),
            u8Lines({"Imprimante HP OfficeJet Pro 9010e", "Micro-ondes Whirlpool MWP 203 W"}),
            {189.99, 149.99}},
        ReceiptDesignationCase{
            "QuantityBeforeAThreeDigitPrice",
            u8Lines({"Désignation TVA Qté Montant (TTC)", "Montre Garmin Forerunner 265 20 % 1 449,99",
                     "Ordinateur portable Windows 11 20 % 1 1 299,00", "Sous-total 1 748,99"}),
            u8Lines({"Montre Garmin Forerunner 265", "Ordinateur portable Windows 11"}),
            {449.99, 1299.0}},
        ReceiptDesignationCase{"RateWithADecimal",
                               u8Lines({"Désignation TVA Qté Montant (TTC)",
                                        "Livre « Courir mieux » 5,5 % 1 18,90", "Sous-total 18,90"}),
                               u8Lines({"Livre « Courir mieux »"}),
                               {18.9}},
        ReceiptDesignationCase{"RateWithADecimalBeforeAMisreadQuantity",
                               u8Lines({"Désignation TVA Qté Montant (TTC)",
                                        "Livre « Courir mieux » 5,5 % si 18,90", "Sous-total 18,90"}),
                               u8Lines({"Livre « Courir mieux »"}),
                               {18.9}},
        ReceiptDesignationCase{"NameBeginningWithEco",
                               u8Lines({"Désignation TVA Qté Montant (TTC)", "Casque Sony WH-1000XM5",
                                        "20 % 1 349,99", "Écouteurs Apple AirPods Pro 2", "20 % 1 279,00",
                                        "Éco-participation 0,10", "Sous-total 629,09"}),
                               u8Lines({"Casque Sony WH-1000XM5", "Écouteurs Apple AirPods Pro 2"}),
                               {349.99, 279.0}},
        // The next article's row is never read as more of the one above's amounts.
        ReceiptDesignationCase{
            "RateFiguresLost",
            u8Lines({"Désignation TVA Qté Prix unitaire (TTC) Montant (TTC)", "Téléviseur TCL QLED 55C655",
                     "55 pouces 4K HDR 20 % 1 499,00 499,00",
                     "Housse ordinateur 16\" néoprène % 1 24,90 24,90",
                     "Souris sans fil Lenovo ergonomique 20 % 1 39,99 39,99", "Net à payer 563,89 €"}),
            u8Lines({"Téléviseur TCL QLED 55C655 55 pouces 4K HDR", "Housse ordinateur 16\" néoprène",
                     "Souris sans fil Lenovo ergonomique"}),
            {499.0, 24.9, 39.99}},
        ReceiptDesignationCase{
            "RateFiguresGarbled",
            u8Lines({"Désignation TVA Qté Montant (TTC)", "Coffret thé vert bio 52. % 1 24,50",
                     "Écouteurs Apple AirPods Pro 2 20 % 1 279,00", "Sous-total 303,50"}),
            u8Lines({"Coffret thé vert bio", "Écouteurs Apple AirPods Pro 2"}),
            {24.5, 279.0}},
        ReceiptDesignationCase{
            "RateSignReadAsFigures",
            u8Lines({"Désignation TVA Qté Montant (TTC)", "Livre « Courir mieux » 5,3 70 1 18,90",
                     "Téléviseur LG OLED55C3 139 cm 20 % 1 1 299,00", "Sous-total 1 317,90"}),
            u8Lines({"Livre « Courir mieux »", "Téléviseur LG OLED55C3 139 cm"}),
            {18.9, 1299.0}},
        ReceiptDesignationCase{
            "RateFiguresWithAColon",
            u8Lines({"Désignation TVA Qté Montant (TTC)", "Coffret thé vert bio 5,5:% 1 24,50",
                     "Lave-linge séchant Miele WTD 165 20 % 1 1 899,00", "Sous-total 1 923,50"}),
            u8Lines({"Coffret thé vert bio", "Lave-linge séchant Miele WTD 165"}),
            {24.5, 1899.0}},
        ReceiptDesignationCase{"LastNameReadBelowItsColumns",
                               u8Lines({"Désignation TVA Qté P.U. (TTC) Total (TTC)",
                                        "Sèche-linge Candy CSOE H8A2DE 20 % 1 449,00 449,00",
                                        "20 % 1 19,90 19,90", "Câble HDMI 2 m", "Sous-total 468,90"}),
                               u8Lines({"Sèche-linge Candy CSOE H8A2DE", "Câble HDMI 2 m"}),
                               {449.0, 19.9}},
        ReceiptDesignationCase{
            "RateSignLost",
            u8Lines({"Désignation TVA Qté Montant (TTC)", "Lave-linge séchant Miele WTD 165 20 % 1 1 899,00",
                     "Coffret thé vert bio 5,5 1 24,50", "Sous-total 1 923,50"}),
            u8Lines({"Lave-linge séchant Miele WTD 165", "Coffret thé vert bio"}),
            {1899.0, 24.5}},
        ReceiptDesignationCase{
            "RateSignReadAsFiguresGlued",
            u8Lines({"Désignation TVA Qté Montant (TTC)", "Livre « Courir mieux » 5,370 1 18,90",
                     "Téléviseur LG OLED55C3 139 cm 20 % 1 1 299,00", "Sous-total 1 317,90"}),
            u8Lines({"Livre « Courir mieux »", "Téléviseur LG OLED55C3 139 cm"}),
            {18.9, 1299.0}}),
    CaseName());
