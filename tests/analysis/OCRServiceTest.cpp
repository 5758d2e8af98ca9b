/*
 * Drives OCRService::parseWarrantyInfo end to end, feeding it invoice and receipt texts that are
 * written inline or read from fixture files. Table-driven suites cover the store line, the
 * document total across its spellings and misreadings, the mending of a misread line total against
 * a confirmed sum, product names, and warranty lengths. A final suite compares whole documents
 * field by field. Every parse builds a fresh service with the pinned clock, so nothing carries
 * between cases, and the char overload converts UTF-8 literals through u8.
 */
#include "AnalysisTestSupport.h"

#include "analysis/OCRService.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

using namespace kestrova;
using namespace kestrova::test;

namespace {

ParsedWarrantyInfo parse(const QString &text)
{
    // A new service on each call, always given pinnedClock(), keeps every case independent of the
    // cases before it.
    return OCRService(pinnedClock()).parseWarrantyInfo(text);
}

ParsedWarrantyInfo parse(const char *text)
{
    // Literals are converted through u8, so accented characters reach the parser as single
    // characters and are not split into their UTF-8 bytes.
    return parse(u8(text));
}

} // namespace

TEST(ParseWarrantyInfo, EmptyTextGivesOnlyTheDefaults)
{
    // Even with no text, the category falls back to other and the warranty to 24 months, while
    // everything read from the text stays empty.
    const auto info = parse("");
    EXPECT_FALSE(info.store.has_value());
    EXPECT_FALSE(info.purchaseDate.has_value());
    EXPECT_FALSE(info.price.has_value());
    EXPECT_FALSE(info.productName.has_value());
    EXPECT_EQ(info.category, WarrantyCategory::other);
    EXPECT_TRUE(info.products.isEmpty());
    EXPECT_EQ(info.warrantyMonths, 24);
}

struct StoreCase {
    const char *name;
    const char *text;
    const char *store; // nullptr: none
};

class StoreLine : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreLine, OnlyTheFirstLineWithTextCounts)
{
    // Only the first line that has text after trimming is considered. When that line is rejected,
    // the store stays empty, and a later line is not tried.
    const auto store = parse(GetParam().text).store;
    if (GetParam().store)
        EXPECT_EQ(store, u8(GetParam().store));
    else
        EXPECT_FALSE(store.has_value());
}

// A header line is rejected, as is a line of two characters. The fifty-character line is rejected
// while the forty-nine-character one is kept whole, so the limit lies between them. The accented
// "è" would make the kept line longer than fifty in UTF-8 bytes, so the limit counts characters.
// Blank lines and surrounding whitespace are skipped, giving the trimmed name.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoreLine,
    ::testing::Values(StoreCase{"HeaderLine", "FACTURE N° 2024-118\nBoulanger Lyon", nullptr},
                      StoreCase{"FiftyCharacters",
                                "Une très longue première ligne de cinquante signes\nBoulanger", nullptr},
                      StoreCase{"TwoCharacters", "\n  \nAB\nBoulanger", nullptr},
                      StoreCase{"AfterEmptyLines", "\n \t\n  Boulanger Lyon  \nFacture", "Boulanger Lyon"},
                      StoreCase{"FortyNineCharacters", "Une très longue première ligne de quarante-neuf s",
                                "Une très longue première ligne de quarante-neuf s"}),
    CaseName());

struct TotalCase {
    const char *name;
    const char *text;
    std::optional<double> price;
};

class DocumentTotal : public ::testing::TestWithParam<TotalCase> {};

TEST_P(DocumentTotal, ComesFromTotalLinesThenAmounts)
{
    EXPECT_EQ(parse(GetParam().text).price, GetParam().price);
}

// The cases expect the following. Tax-inclusive and spaced-thousands spellings are read. A total
// of 8,50 alone is dropped, but a later 60,00 takes its place. Without product lines a larger
// amount outweighs the total line (180 over 100), while with product lines the total line stays
// (100). A label price of 99,99 does not replace a stated total of 59,99. "Net à payer 1 118,89"
// is kept over the sub-total 118,89, which lacks the thousands group.
INSTANTIATE_TEST_SUITE_P(
    Texts, DocumentTotal,
    ::testing::Values(
        TotalCase{"TaxInclusiveEur", "Magasin\nPrix total (TTC) EUR 1299,00", 1299.0},
        TotalCase{"SpacedThousands", "Magasin\nPRIX TOTAL TTC : 1 299,00 €", 1299.0},
        TotalCase{"SmallTotalOnly", "Magasin\nTotal : 8,50", std::nullopt},
        TotalCase{"SmallTotalThenAmount", "Magasin\nTotal : 8,50\nAcompte 60,00", 60.0},
        TotalCase{"LargerAmountWithoutProducts", "Magasin\nTotal : 100,00\nAcompte versé 180,00", 180.0},
        TotalCase{"MisreadSubTotalThenAmountToPay",
                  "Magasin\nSous-total 118,89\nFrais de port 0,00\nNet à payer 1 118,89", 1118.89},
        TotalCase{"LargerProductPriceLine",
                  "Magasin\nProduit : Cafetière Philips HD7459/20\nPrix : 99,99 €\n"
                  "Total TTC : 59,99 €",
                  59.99},
        TotalCase{
            "LargerAmountOnTheProductsRow",
            "Magasin\nQté Désignation Prix unitaire Montant\n"
            "1 Cafetière Philips HD7459/20 59,99 99,99\nTotal HT 49,99\nTVA 20 % 10,00\nTotal TTC 59,99",
            59.99},
        TotalCase{"LargerAmountWithTwoProducts",
                  "Magasin\nTotal : 100,00\nAcompte versé 180,00\n1 Lampe de bureau 60,00\n1 "
                  "Chaise de bureau 40,00",
                  100.0}),
    CaseName());

// Figures of the seller's legal mentions are never what was paid.
INSTANTIATE_TEST_SUITE_P(
    LegalMentions, DocumentTotal,
    ::testing::Values(TotalCase{"ShareCapitalAfterTheTotalLine",
                                "Boutique Lyon\nProduit : Cafetière Philips\nTotal TTC : 59,99 €\n"
                                "SARL au capital de 7 622,45 € - RCS Lyon 412 345 678",
                                59.99},
                      TotalCase{"ShareCapitalBesideALooseAmount",
                                "Boutique Lyon\nCafetière 59,99 €\nSAS au capital de 8 000,00 €", 59.99},
                      TotalCase{"CapitalOnItsOwnLineOnly",
                                "Boutique Lyon\nCapital social : 10 000,00 EUR\nTotal : 129,90", 129.9}),
    CaseName());

// A sub-total is what was paid only when no total line follows it.
INSTANTIATE_TEST_SUITE_P(
    SubTotals, DocumentTotal,
    ::testing::Values(
        TotalCase{"LoyaltyDiscountAfterTheSubTotal",
                  "CARREFOUR MARKET\nSOUS-TOTAL 1 234,00\nREMISE FIDELITE -61,70\nTOTAL 1 172,30\n"
                  "CB EMV 1 172,30",
                  1172.3},
        TotalCase{"SpacedSubTotal", "Boutique\nSous total : 120,00\nRemise -20,00\nTotal : 100,00", 100.0},
        TotalCase{"SubTotalAlone", "Boutique\nSous-total 598,99\nFrais de port 0,00", 598.99}),
    CaseName());

// A quantity column glued to the next column's price makes an amount no total line outweighs.
INSTANTIATE_TEST_SUITE_P(
    GluedQuantities, DocumentTotal,
    ::testing::Values(
        TotalCase{"QuantityBeforeAThreeDigitPrice",
                  "Cuisines Lyon\nDésignation Qté P.U. TTC Montant TTC\n"
                  "Lave-vaisselle Bosch SMS4HVI33E 1 807,50 807,50\nTOTAL TTC 807,50 €",
                  807.5},
        TotalCase{"OneProductOrderWithVatColumn",
                  "Maison Connectée\nDésignation Prix unitaire (TTC) TVA Qté Total\n"
                  "Lave-linge Bosch Série 6 649,00 20 % 1 649,00\nSous-total 649,00\nFrais de port 0,00\n"
                  "Net à payer 649,00",
                  649.0},
        TotalCase{"LargerAmountWrittenWhole", "Magasin\nTotal : 100,00\nAcompte versé 1 180,00\n180,00",
                  1180.0}),
    CaseName());

// The tax-inclusive total line is what was paid, not the lone article's price before tax.
INSTANTIATE_TEST_SUITE_P(
    CodedInvoices, DocumentTotal,
    ::testing::Values(
        TotalCase{"OneArticleBeforeTax",
                  "Comptoir Électroménager\nFacture 2025-0458 du 08/07/2025\nDésignation Qté Prix net\n"
                  "0123-4567\nBOSCH\nLave-linge WGG244Z0FR\n540,83 20,00\nTotal HT 540,83\nTotal TTC 649,00",
                  649.0},
        TotalCase{"OneArticleWithQuantityGluedToItsPrice",
                  "Ubaldi\nFacture 1234567\nArticle Qté Prix net Montant HT\n1234-5678\nNINTENDO\n"
                  "Console Nintendo Switch OLED 1 291,66 291,66\nTotal HT 291,66\nMontant TVA 58,33\nTotal "
                  "TTC 349,99",
                  349.99}),
    CaseName());

// A total line misread by recognition is checked against what the rest of the document prints.
INSTANTIATE_TEST_SUITE_P(
    MisreadTotalLines, DocumentTotal,
    ::testing::Values(
        TotalCase{"AccentLostBeforePayer",
                  "Leroy Merlin\nQté Désignation P.U. HT P.U. TTC Montant TTC\n"
                  "1 Tablette Samsung Galaxy Tab S9 749,17 899,00 899,00\n"
                  "1 Robot cuiseur Moulinex Companion XL 499,17 599,00 599,00\nTotal HT 1 248,33\n"
                  "TVA 20 % 249,67\nTotal a payer 1 498,00",
                  1498.0},
        TotalCase{"NetAPayerWithoutAccent", "Boutique\nCasque 20 % 1 89,99 89,99\nNet a payer : 89,99 €",
                  89.99},
        TotalCase{"CentsReadAsASpace",
                  "AUCHAN VILLEBON\n6802329294921 19,90\nCABLE HDMI 2M\n7287776928890 649,00\n"
                  "LL FRONT BOSCH WGG244Z0FR\n2 ARTICLES\nTOTAL 668 90\nCB EMV 668,90\nTVA 20,00 % 111,48",
                  668.9},
        TotalCase{"WholeEurosPrintedWithCentsStay", "Boutique\nTotal : 120,00\nAcompte versé 120,50", 120.0},
        TotalCase{"CentsAmbiguousStayLost", "Boutique\nTotal : 120\nAcompte 120,50\nReste 120,90", 120.0},
        TotalCase{"DigitMisreadAgainstLinesAndVat",
                  "Fnac Paris Ternes\nQté Désignation Prix unitaire Montant\n1 Câble HDMI 2 m 19,90 19,90\n"
                  "1 Casque Sony WH-1000XM5 349,99 349,99\n1 Enceinte JBL Charge 5 179,99 179,99\n"
                  "Total HT 458,23\nTVA 20 % 91,65\nTotal TTC 249,88",
                  549.88},
        TotalCase{"LinesWithoutTheShippingLeaveTheTotal",
                  "Boutique\n1 Casque Sony WH-1000XM5 349,99 349,99\n1 Enceinte JBL Charge 5 179,99 179,99\n"
                  "Total HT 449,90\nTVA 20 % 89,98\nTotal TTC 539,88",
                  539.88},
        TotalCase{"LinePricesBeforeTax",
                  "Boutique\n1 Casque Sony WH-1000XM5 349,99 349,99\n1 Enceinte JBL Charge 5 179,99 179,99\n"
                  "Total HT 529,98\nTVA 20 % 106,00\nTotal TTC 635,98",
                  635.98}),
    CaseName());

// lastLines is appended after three product rows whose middle row prints 59,99 as its unit price
// but 29,99 as its line total. prices lists the expected product prices in row order, with 0
// standing for a product that has no price.
struct SumCase {
    const char *name;
    const char *lastLines;
    std::vector<double> prices;
};

class PriceAgainstTheTotal : public ::testing::TestWithParam<SumCase> {};

// A line total misread on a quantity of one: only a total that something else confirms, and only
// one product's other amount, can mend it.
TEST_P(PriceAgainstTheTotal, TakesTheAmountThatMakesTheSum)
{
    // The rows add up to 19,90 + 29,99 + 899,00 = 948,89 as printed, or to 978,89 with the unit
    // price 59,99. The test expects the unit price to be taken only when 978,89 is confirmed,
    // either by an equal sub-total or by 815,74 + 163,15 = 978,89.
    const QString text =
        u8("Fnac Paris Ternes\nDésignation TVA Qté P.U. (TTC) Total (TTC)\n"
           "Câble HDMI 2 m 20 % 1 19,90 19,90\nCafetière Philips HD7459/20 20 % 1 59,99 29,99\n"
           "Tablette Samsung Galaxy Tab S9 20 % 1 899,00 899,00\n") +
        u8(GetParam().lastLines);
    const ParsedWarrantyInfo info = parse(text);
    std::vector<double> prices;
    for (const ProductInfo &product : info.products) {
        prices.push_back(product.price.value_or(0));
        // Whichever amount is chosen, the row's amounts must not stay in the product name.
        EXPECT_FALSE(product.name.contains(QStringLiteral(",99"))) << product.name.toStdString();
    }
    EXPECT_EQ(prices, GetParam().prices);
}

// A total printed once is unconfirmed and leaves 29,99 in place. A total of 990,00 is confirmed by
// its sub-total but matches neither sum, so nothing is mended either.
INSTANTIATE_TEST_SUITE_P(
    Totals, PriceAgainstTheTotal,
    ::testing::Values(
        SumCase{"TotalAndSubTotalAgree", "Sous-total 978,89\nTotal TTC 978,89", {19.9, 59.99, 899.0}},
        SumCase{"TotalEqualToBeforeTaxPlusVat",
                "Total HT 815,74\nTVA 20 % 163,15\nTotal TTC 978,89",
                {19.9, 59.99, 899.0}},
        SumCase{"TotalPrintedOnce", "Total TTC 978,89", {19.9, 29.99, 899.0}},
        SumCase{"NoAmountMakesTheSum", "Sous-total 990,00\nTotal TTC 990,00", {19.9, 29.99, 899.0}}),
    CaseName());

TEST(ParseWarrantyInfo, AMendedPriceLeavesTheName)
{
    // Here 699,00 + 59,99 + 149,99 = 908,98 equals the total, and 757,48 + 151,50 = 908,98
    // confirms it. The middle product therefore takes 59,99, and its name stays free of the
    // amounts.
    const auto info =
        parse("Ubaldi Marseille\nQté Désignation Prix unitaire Montant\n"
              "1 Aspirateur Dyson V15 Detect 699,00 699,00\n1 Cafetière Philips HD7459/20 59,99 29,99\n"
              "1 Micro-ondes Whirlpool MWP 203 W 149,99 149,99\nTotal HT 757,48\nTVA 20 % 151,50\n"
              "Total TTC 908,98");
    ASSERT_EQ(info.products.size(), 3);
    EXPECT_EQ(info.products[1].name, u8("Cafetière Philips HD7459/20"));
    EXPECT_EQ(info.products[1].price, 59.99);
}

// A line total misread where the row prints the price before tax too: that price with the
// document's VAT makes the products add up to the total.
class PriceBeforeTaxAgainstTheTotal : public ::testing::TestWithParam<const char *> {};

TEST_P(PriceBeforeTaxAgainstTheTotal, MendsTheMisreadPrice)
{
    // The before-tax prices 108,25 + 749,17 + 49,99 = 907,41 match the before-tax total. The 49,99
    // with the document's 20 % gives 59,99, and 129,90 + 899,00 + 59,99 = 1 088,89, which is the
    // amount to pay and also 907,41 + 181,48.
    const auto info =
        parse(u8("Carrefour Market\nQté Désignation P.U. HT P.U. TTC Montant TTC\n"
                 "1 Perceuse Makita DHP482Z 108,25 129,90 129,90\n"
                 "1 Tablette Samsung Galaxy Tab S9 749,17 899,00 899,00\n") +
              u8(GetParam()) + u8("\nTotal HT 907,41\nTVA 20 % 181,48\nNet à payer 1 088,89 €"));
    ASSERT_EQ(info.products.size(), 3);
    EXPECT_EQ(info.products[2].name, u8("Cafetière Philips HD7459/20"));
    EXPECT_EQ(info.products[2].price, 59.99);
}

// In the first row the tax-inclusive unit price is printed with a dot, and in the second it is
// misread as 593,99. In both rows the test expects 59,99 from the before-tax column.
INSTANTIATE_TEST_SUITE_P(Rows, PriceBeforeTaxAgainstTheTotal,
                         ::testing::Values("1 Cafetière Philips HD7459/20 49,99 29.99 29,99",
                                           "1 Cafetière Philips HD7459/20 49,99 593,99 29,99"));

TEST(ParseWarrantyInfo, ProductNameFromALabelThenFromAPartNumber)
{
    // A label whose value starts with "Total" is passed over for the next label. Without any
    // label, the name is the text after the part number, cut before the country-of-origin mention.
    EXPECT_EQ(parse("Magasin\nDésignation : Total 45 %\nDésignation : Lave-linge hublot 8 kg").productName,
              u8("Lave-linge hublot 8 kg"));
    EXPECT_EQ(parse("Magasin\nMGN63FN/A MacBook Air 13 pouces Pays d'origine : Chine").productName,
              u8("MacBook Air 13 pouces"));
}

// Every spelling of a total line states what was paid; no product's price replaces it.
class StatedTotal : public ::testing::TestWithParam<const char *> {};

TEST_P(StatedTotal, IsThePrice)
{
    // The product's name runs over two lines, and the row's amounts sit on the second line. The
    // test expects one product at 799,99, while the document price is the 864,88 from the appended
    // total line, whatever its spelling.
    const QString text = u8("Boutique\nDésignation TVA Qté Prix unitaire (TTC) Montant (TTC)\n"
                            "PC portable Lenovo IdeaPad Slim 5 16\"\n"
                            "16 Go / 512 Go SSD / Windows 11 20 % 1 799,99 799,99\n") +
                         u8(GetParam());
    const auto info = parse(text);
    EXPECT_EQ(info.price, 864.88);
    ASSERT_EQ(info.products.size(), 1);
    EXPECT_EQ(info.products[0].price, 799.99);
}

INSTANTIATE_TEST_SUITE_P(Spellings, StatedTotal,
                         ::testing::Values("Total (TTC) 864,88 €", "Total (TTC) 864,88",
                                           "Total TTC : 864,88 €", "Montant TTC 864,88",
                                           "Montant (TTC) 864,88 €", "Net à payer 864,88",
                                           "Total à payer 864,88 €", "Total TTC 864,88"));

TEST(ParseWarrantyInfo, SingleProductWithoutPriceErasesTheTotal)
{
    // The single product's line carries 9,99 with a trailing comma, and the test expects no price
    // for the product. Because of that, the 45,00 total is dropped as well. The name loses its
    // leading words, and the brand is written with a single capital.
    const auto info =
        parse("ELECTRO DEPOT\nLL FRONT HOOVER H3W 49TE\n12345678 1 X 9,99 = 9,99,\nTOTAL TTC 45,00");
    ASSERT_EQ(info.products.size(), 1);
    EXPECT_EQ(info.productName, u8("Hoover H3W 49TE"));
    EXPECT_FALSE(info.price.has_value());
    EXPECT_FALSE(info.products[0].price.has_value());
}

TEST(ParseWarrantyInfo, ProductsWithoutPricesShareTheTaxInclusiveAmount)
{
    // "1.0." is not read as an amount, so neither product line has a price. Both products take
    // 1200,00, the largest amount printed, rather than the other amounts.
    const auto info =
        parse("ELECTRO DEPOT\nLL FRONT HOOVER H3W 49TE\n12345678 1 X 1.0. = 1.0.\nTV LG 55UR7400\n"
              "34567890 1 X 1.0. = 1.0.\nAcompte 1200,00\nRemise 1000,00\nDivers 99,90");
    ASSERT_EQ(info.products.size(), 2);
    EXPECT_EQ(info.products[0].price, 1200.0);
    EXPECT_EQ(info.products[1].price, 1200.0);
}

TEST(ParseWarrantyInfo, WarrantyLengthFromTheEndDate)
{
    // The purchase date is midnight in Paris. The length runs from the purchase date to the end
    // date, even though the end date comes first in the text: 15/01/2025 to 15/01/2027 gives 24
    // months, and to 15/01/2030 gives 60.
    const auto info = parse("Magasin\nGarantie jusqu'au 15/01/2027\nDate d'achat : 15/01/2025");
    EXPECT_EQ(info.purchaseDate, parisMidnight(2025, 1, 15));
    EXPECT_EQ(info.warrantyMonths, 24);
    EXPECT_EQ(parse("Magasin\nGarantie jusqu'au 15/01/2030\nDate d'achat : 15/01/2025").warrantyMonths, 60);
}

TEST(ParseWarrantyInfo, LinePricesReplaceRepeatedPrices)
{
    // Both products take the same amount from the window; the product lines price them apart.
    const auto info = parse("Magasin\n0000010 MLY33FN/A MacBook Air\n0000020 MXK53ZM/A Clavier sans fil\n"
                            "1 MacBook 1199,00 1199,00\n1 Clavier 119,00 119,00");
    // Taken by place, the first price line prices the first part number and the second prices the
    // second.
    ASSERT_EQ(info.products.size(), 2);
    EXPECT_EQ(info.products[0].price, 1199.0);
    EXPECT_EQ(info.products[1].price, 119.0);
}

// A price line more than products means one went unread: the products keep their blocks' prices.
TEST(ParseWarrantyInfo, LinePricesByPlaceOnlyWhenTheyMatchTheProducts)
{
    // "MT]73ZM/A" carries a bracket, so only two products are found for three price lines. The
    // test expects each product to keep its own block's price, 1599 and 449, rather than taking
    // prices by place.
    const auto info = parse("Boutique\nMQR43FN/A iMac 24 M3 8 Go 256 Go Bleu\n1 1332,50 1 599,00 1599,00\n"
                            "MT]73ZM/A AirPods Pro 2 USB-C\n1  232,50 279,00 279,00\n"
                            "MRH93QF/A Apple Watch Series 9 GPS 41 mm\n1  374,17 449,00 449,00\n"
                            "Total TTC 2 327,00");
    ASSERT_EQ(info.products.size(), 2);
    EXPECT_EQ(info.products[0].price, 1599.0);
    EXPECT_EQ(info.products[1].price, 449.0);
}

// One small document per layout the engine distinguishes, read end to end.
struct ExpectedProduct {
    const char *name;
    const char *reference; // nullptr: none
    std::optional<double> price;
    WarrantyCategory category;
    const char *brand; // nullptr: none
    // Expected value of the product's selection flag; the till ticket expects it false for its
    // accessory line.
    bool isSelected;
};

struct FixtureCase {
    const char *file;
    const char *store;
    QDate purchaseDate;
    std::optional<double> price;
    const char *productName; // nullptr: none
    WarrantyCategory category;
    // Also the length every product must carry, because the loop compares each product against
    // this value.
    int warrantyMonths;
    // Products in the order the parser must return them; the size is asserted before the loop
    // indexes into them.
    QList<ExpectedProduct> products;
};

class DocumentFixture : public ::testing::TestWithParam<FixtureCase> {};

namespace {

std::optional<QString> optionalText(const char *text)
{
    // Turns a null pointer into nullopt, so table entries can write nullptr for "none".
    return text ? std::optional(u8(text)) : std::nullopt;
}

QString fixtureText(const char *file)
{
    // A file that fails to open is reported through EXPECT and then parsed as empty text, so the
    // case fails on its fields instead of stopping the suite.
    QFile fixture(QStringLiteral(KESTROVA_FIXTURES_DIR "/analysis/") + QLatin1String(file) +
                  QStringLiteral(".txt"));
    EXPECT_TRUE(fixture.open(QIODevice::ReadOnly)) << file;
    return QString::fromUtf8(fixture.readAll());
}

} // namespace

TEST_P(DocumentFixture, IsReadEndToEnd)
{
    const FixtureCase &expected = GetParam();
    const auto info = parse(fixtureText(expected.file));
    EXPECT_EQ(info.store, u8(expected.store));
    ASSERT_TRUE(info.purchaseDate.has_value());
    // The table holds plain dates; the parsed date must be midnight of that day in the Paris zone.
    EXPECT_EQ(*info.purchaseDate, QDateTime(expected.purchaseDate, QTime(0, 0), paris()));
    EXPECT_EQ(info.price, expected.price);
    EXPECT_EQ(info.productName, optionalText(expected.productName));
    EXPECT_EQ(info.category, expected.category);
    EXPECT_EQ(info.warrantyMonths, expected.warrantyMonths);
    ASSERT_EQ(info.products.size(), expected.products.size());
    for (qsizetype i = 0; i < info.products.size(); ++i) {
        const ProductInfo &product = info.products[i];
        const ExpectedProduct &want = expected.products[i];
        // Each failure inside the loop is tagged with the expected product's name.
        SCOPED_TRACE(want.name);
        EXPECT_EQ(product.name, u8(want.name));
        EXPECT_EQ(product.reference, optionalText(want.reference));
        EXPECT_EQ(product.price, want.price);
        EXPECT_EQ(product.category, want.category);
        EXPECT_EQ(product.brand, optionalText(want.brand));
        EXPECT_EQ(product.warrantyMonths, expected.warrantyMonths);
        EXPECT_EQ(product.isSelected, want.isSelected);
    }
}

// Where a table's total equals its products, they add up exactly: 399,99 + 9,99 = 409,98, 1 099 +
// 279 = 1 378, and 499 + 349 = 848. productName can differ from the first product's name, as on
// part-number-rows. The last document has no products and no price, yet it must still yield a
// purchase date, because that date is asserted.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentFixture,
    ::testing::Values(
        FixtureCase{"till-ticket",
                    "ELECTRO DEPOT VILLEFRANCHE",
                    QDate(2025, 6, 14),
                    409.98,
                    "Hoover H3W 49TE",
                    WarrantyCategory::appliance,
                    36,
                    {{"Hoover H3W 49TE", "H3W 49TE", 399.99, WarrantyCategory::appliance, "Hoover", true},
                     {"TUYAU VIDANGE 2M", "23456789", 9.99, WarrantyCategory::other, nullptr, false}}},
        FixtureCase{"part-number-rows",
                    "Apple Store Opéra",
                    QDate(2025, 9, 5),
                    1318.0,
                    "MBA 13 M3 8GO 256GO",
                    WarrantyCategory::computer,
                    24,
                    {{"MacBook Air 13\"", "MLY33FN/A", 999.17, WarrantyCategory::computer, "Apple", true},
                     {"Clavier Magic Keyboard", "MXK53ZM/A", 99.17, WarrantyCategory::other, "Apple", true}}},
        FixtureCase{"rows-priced-next-line",
                    "Apple Store Part-Dieu",
                    QDate(2025, 10, 2),
                    1378.0,
                    "MBA 13 M1 8GO 256GO",
                    WarrantyCategory::computer,
                    24,
                    {{"MacBook Air 13\"", "MGN63FN/A", 1099.0, WarrantyCategory::computer, "Apple", true},
                     {"AirPods Pro", "MQD83ZM/A", 279.0, WarrantyCategory::audio, "Apple", true}}},
        FixtureCase{"part-number-blocks",
                    "Boutique Mac Lyon",
                    QDate(2025, 11, 20),
                    1318.0,
                    "MacBook Air",
                    WarrantyCategory::computer,
                    24,
                    {{"MacBook Air", "MLY33FN/A", 1199.0, WarrantyCategory::computer, nullptr, true},
                     {"Clavier Magic Keyboard", "MXK53ZM/A", 119.0, WarrantyCategory::other, nullptr, true}}},
        FixtureCase{"loose-part-numbers",
                    "Boutique Mac Lyon",
                    QDate(2025, 12, 3),
                    1478.0,
                    "MacBook Air 13",
                    WarrantyCategory::computer,
                    24,
                    {{"MacBook Air 13", "MLY33FN/A", 1199.0, WarrantyCategory::computer, nullptr, true},
                     {"AirPods Pro", "MQD83ZM/A", 279.0, WarrantyCategory::audio, nullptr, true}}},
        FixtureCase{
            "coded-invoice",
            "Comptoir Électroménager",
            QDate(2025, 7, 8),
            848.0,
            "Lave-vaisselle SMS2ITW08E",
            WarrantyCategory::appliance,
            24,
            {{"Lave-vaisselle SMS2ITW08E", "0123-4567", 499.0, WarrantyCategory::appliance, "Bosch", true},
             {"Plaque induction 3 foyers", "0234-5678", 349.0, WarrantyCategory::appliance, nullptr, true}}},
        FixtureCase{
            "vat-receipt",
            "Maison Connectée SARL",
            QDate(2025, 4, 17),
            598.99,
            "Lave-linge Samsung 9 kg",
            WarrantyCategory::appliance,
            24,
            {{"Lave-linge Samsung 9 kg", "SA-WW90", 499.0, WarrantyCategory::appliance, "Samsung", true},
             {"Casque audio Bluetooth", nullptr, 89.99, WarrantyCategory::audio, nullptr, true}}},
        FixtureCase{
            "generic-lines",
            "Darty Bron",
            QDate(2025, 3, 22),
            588.89,
            "Câble USB-C",
            WarrantyCategory::other,
            24,
            // The cable names no maker; Dyson is the vacuum cleaner's, not the document's.
            {{"Câble USB-C", nullptr, 19.99, WarrantyCategory::other, nullptr, true},
             {"Aspirateur balai Dyson V15", nullptr, 549.0, WarrantyCategory::appliance, "Dyson", true}}},
        FixtureCase{"no-product-lines",
                    "Boulangerie du Centre",
                    QDate(2026, 1, 11),
                    std::nullopt,
                    nullptr,
                    WarrantyCategory::other,
                    24,
                    {}}),
    [](const auto &info) {
        std::string name = info.param.file;
        // Hyphens are removed because googletest accepts only letters, digits and underscores in
        // parameter names.
        std::erase(name, '-');
        return name;
    });
