/*
 * Exercises ProductStages on whole documents. extractProducts gives the combined result,
 * partNumberBlocks and loosePartNumbers read part numbers, and fullPartNumberLines reads lines
 * holding part number, name and amounts together. Each helper builds a DocumentLines from the text
 * and runs one stage; loose also hands over the amounts AmountRules finds in the whole text. The
 * cases pin which lines become products, how names lose their columns, which amount becomes the
 * price and which brand each product gets.
 */
#include "AnalysisTestSupport.h"

#include "analysis/AmountRules.h"
#include "analysis/DocumentLines.h"
#include "analysis/ProductStages.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {
QList<ProductInfo> extract(const char *text)
{
    const DocumentLines document(u8(text));
    return ProductStages(document).extractProducts();
}

QList<ProductInfo> blocks(const char *text)
{
    const DocumentLines document(u8(text));
    return ProductStages(document).partNumberBlocks();
}

QList<ProductInfo> loose(const char *text)
{
    const DocumentLines document(u8(text));
    // The amounts come from the document's full text, so loosePartNumbers can fall back on an
    // amount far from any part number.
    return ProductStages(document).loosePartNumbers(AmountRules::extractAmounts(document.text()));
}

// Gathers names in order, so one comparison checks both which products were found and their order,
// and failure messages can join them.
QStringList names(const QList<ProductInfo> &products)
{
    QStringList list;
    for (const ProductInfo &product : products)
        list.append(product.name);
    return list;
}
} // namespace

TEST(ProductStages, RetailerNameWithoutTicketArticlesFallsThrough)
{
    // The first line names the shop and there are no ticket article lines, so the generic line
    // stage must still read the row, cutting its quantity 1 and its amount from the name.
    const auto products = extract("ELECTRO DEPOT\n1 Aspirateur balai 149,00");
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].name, u8("Aspirateur balai"));
}

TEST(ProductStages, FullPartNumberLineTakesTheMiddleAmount)
{
    // The line reads ordinal, part number, name, Pays CN, quantity 1, then 1199,00 999,17 1199,00;
    // the price is the middle amount and Pays CN is cut from the name.
    const auto products =
        extract("Apple Store\n0000010 MLY33FN/A MacBook Air 13 Pays CN 1 1199,00 999,17 1199,00");
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].reference, u8("MLY33FN/A"));
    EXPECT_EQ(products[0].name, u8("MacBook Air 13"));
    EXPECT_EQ(products[0].price, 999.17);
    EXPECT_EQ(products[0].brand, u8("Apple"));
    EXPECT_EQ(products[0].category, WarrantyCategory::computer);
    EXPECT_TRUE(products[0].isSelected);
    // Brand and category are filled from the line, but no warranty duration is set.
    EXPECT_FALSE(products[0].warrantyMonths.has_value());
}

TEST(ProductStages, RepeatedPartNumbersKeptOnlyByFullLines)
{
    // Two full lines with the same part number give two products, while the same part number on
    // lines whose amounts sit on the next line counts once.
    EXPECT_EQ(extract("0000010 MLY33FN/A MacBook Air 1 1199,00 999,17 1199,00\n"
                      "0000020 MLY33FN/A MacBook Air 1 1199,00 999,17 1199,00")
                  .size(),
              2);
    EXPECT_EQ(extract("0000010 MLY33FN/A MacBook Air\n1 1 199,00 1 199,00 20,00\n"
                      "0000020 MLY33FN/A MacBook Air\n1 1 199,00 1 199,00 20,00")
                  .size(),
              1);
}

TEST(ProductStages, PartNumberBlocksLineByLine)
{
    auto products = blocks("00010\nMLY33FN/A MacBook Air Pays d'origine CN\n1 999,00 1199,00 200,00\n00020\n"
                           "MXK53ZM/A Clavier sans fil\n00030");
    ASSERT_EQ(names(products), u8Lines({"MacBook Air", "Clavier sans fil"}));
    EXPECT_EQ(products[0].price, 1199.0);
    EXPECT_FALSE(products[1].price.has_value());
}

// Each part number's price is the one printed in its own block, with or without a line of
// zeros between the blocks; a block without a price line stays without price.
struct PartNumberBlockCase {
    const char *name;
    const char *text;
    QStringList names;
    // One entry per expected name, since the test indexes it by the product's position once the
    // names match.
    QList<std::optional<double>> prices;
};

class PartNumberBlock : public ::testing::TestWithParam<PartNumberBlockCase> {};

TEST_P(PartNumberBlock, TakesItsOwnPrice)
{
    const auto products = blocks(GetParam().text);
    ASSERT_EQ(names(products), GetParam().names);
    // Reaching the loop means the names matched, so products and prices have the same length.
    for (qsizetype i = 0; i < products.size(); ++i)
        EXPECT_EQ(products[i].price, GetParam().prices[i]) << products[i].name.toStdString();
}

// In PricesOnTheNextLine, 1 807,50 969,00 969,00 gives 969, not the first amount. A leading L
// stands for a misread quantity 1. In the last case, the bracket inside the second part number
// makes that line no part number, so its block vanishes and its 279,00 must reach neither
// neighbour.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PartNumberBlock,
    ::testing::Values(
        PartNumberBlockCase{"NoZerosLineBetween",
                            "00010\nMLY33FN/A MacBook Air Pays d'origine CN\n1 999,00 1199,00 200,00\n"
                            "MXK53ZM/A Clavier sans fil\n00030",
                            u8Lines({"MacBook Air", "Clavier sans fil"}),
                            {1199.0, std::nullopt}},
        PartNumberBlockCase{"PricesOnTheNextLine",
                            "MTP03ZD/A iPhone 15 128 Go Noir\n1 807,50 969,00 969,00\n"
                            "MWN23ZM/A Coque en silicone iPhone 15\n1 49,17 59,00 59,00\nTotal TTC 1 028,00",
                            u8Lines({"iPhone 15 128 Go Noir", "Coque en silicone iPhone 15"}),
                            {969.0, 59.0}},
        PartNumberBlockCase{"FourDigitPrices",
                            "MRX33FN/A MacBook Air 13 M3 16 Go 512 Go Minuit\n1 1 324,17 1 589,00 1 589,00\n"
                            "MXC13FN/A Magic Keyboard AZERTY\n1 90,83 109,00 109,00",
                            u8Lines({"MacBook Air 13 M3 16 Go 512 Go Minuit", "Magic Keyboard AZERTY"}),
                            {1589.0, 109.0}},
        PartNumberBlockCase{"QuantityReadAsALetter",
                            "MTJ73ZM/A AirPods Pro 2 USB-C\n1  232,50 279,00 279,00\n"
                            "MXC13FN/A Magic Keyboard AZERTY\nL 90,83 109,00 109,00",
                            u8Lines({"AirPods Pro 2 USB-C", "Magic Keyboard AZERTY"}),
                            {279.0, 109.0}},
        PartNumberBlockCase{"UnreadPartNumberLeavesThePricesOfItsNeighbours",
                            "MQR43FN/A iMac 24 M3 8 Go 256 Go Bleu\n1 1332,50 1 599,00 1599,00\n"
                            "MT]73ZM/A AirPods Pro 2 USB-C\n1  232,50 279,00 279,00\n"
                            "MRH93QF/A Apple Watch Series 9 GPS 41 mm\n1  374,17 449,00 449,00",
                            u8Lines({"iMac 24 M3 8 Go 256 Go Bleu", "Apple Watch Series 9 GPS 41 mm"}),
                            {1599.0, 449.0}}),
    CaseName());

// An abbreviation in capitals is spelt out; a designation written out is kept whole.
struct PartNumberDesignationCase {
    const char *name;
    const char *text;
    const char *product;
};

class PartNumberDesignation : public ::testing::TestWithParam<PartNumberDesignationCase> {};

TEST_P(PartNumberDesignation, IsCutOnlyWhenAbbreviated)
{
    // Only one product is expected, so the quantity and price columns must be cut from the name in
    // every case.
    const auto products = extract(GetParam().text);
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].name, u8(GetParam().product));
}

// A designation in capitals goes through the name cleaner, which keeps only the family and, when
// given, the size; a designation in mixed case keeps its size, memory, colour and connectivity
// words.
INSTANTIATE_TEST_SUITE_P(
    Lines, PartNumberDesignation,
    ::testing::Values(
        PartNumberDesignationCase{"TwoWordFamily",
                                  "0000010 MUW33NF/A iPad Air 11 M2 Wi-Fi 128 Go Gris 1 719,00 599,17 719,00",
                                  "iPad Air 11 M2 Wi-Fi 128 Go Gris"},
        PartNumberDesignationCase{"FamilyNamedByItsFirstWord",
                                  "0000010 MXC13FN/A Magic Keyboard AZERTY 1 109,00 90,83 109,00",
                                  "Magic Keyboard AZERTY"},
        PartNumberDesignationCase{"AbbreviationInCapitals",
                                  "0000010 MLY33FN/A MBA 13 M3 8GO 1 1199,00 999,17 1199,00",
                                  "MacBook Air 13\""},
        PartNumberDesignationCase{
            "FamilyInCapitals", "0000010 MTP03ZD/A IPHONE 15 PRO 256GO 1 1229,00 1024,17 1229,00", "iPhone"}),
    CaseName());

TEST(ProductStages, LoosePartNumbersTakeTheFallbackAmountOnce)
{
    // The amounts stand beyond the windows of both part numbers.
    const auto products = loose("MLY33FN/A MacBook Air Pays CN\nMXK53ZM/A Clavier sans fil\n\n\n\n\n\n\n"
                                "12 000,00 10 000,00 849,99 50,00");
    ASSERT_EQ(names(products), u8Lines({"MacBook Air", "Clavier sans fil"}));
    EXPECT_EQ(products[0].price, 849.99);
    EXPECT_FALSE(products[1].price.has_value());
}

TEST(ProductStages, PriceLineBeforeAnyPartNumberIsIgnored)
{
    // A price line above the first part number belongs to no block and is dropped rather than
    // carried forward.
    const auto products = blocks("1 999,00 1199,00 200,00\nMXK53ZM/A Clavier sans fil");
    ASSERT_EQ(products.size(), 1);
    EXPECT_FALSE(products[0].price.has_value());
}

// The maker's current part numbers carry digits inside their letter group.
struct PartNumberCase {
    const char *name;
    const char *text;
    const char *reference; // nullptr: no part number
};

class PartNumberForm : public ::testing::TestWithParam<PartNumberCase> {};

TEST_P(PartNumberForm, IsReadWhereTheMakerPrintsIt)
{
    const QList<ProductInfo> products = loose(GetParam().text);
    if (!GetParam().reference) {
        // When no part number is expected the list must be empty, since the line holds nothing
        // else a loose stage could take.
        EXPECT_TRUE(products.isEmpty()) << names(products).join(u'|').toStdString();
        return;
    }
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].reference, u8(GetParam().reference));
    EXPECT_EQ(products[0].name, u8("Clavier sans fil"));
}

// Accepted forms are upper-case letters with at least one digit before /A; an all-letter group,
// lower case, or digits after the slash give no part number.
INSTANTIATE_TEST_SUITE_P(
    Forms, PartNumberForm,
    ::testing::Values(PartNumberCase{"LettersDigitsLetters", "MLY33FN/A Clavier sans fil", "MLY33FN/A"},
                      PartNumberCase{"DigitAfterTheFirstPair", "MK0X3FN/A Clavier sans fil", "MK0X3FN/A"},
                      PartNumberCase{"DigitsInsideTheLetterGroup", "MX2D3ZM/A Clavier sans fil", "MX2D3ZM/A"},
                      PartNumberCase{"WithoutDigitIsAWord", "ABCDEF/A Clavier sans fil", nullptr},
                      PartNumberCase{"LowerCaseIsNoPartNumber", "mk0x3fn/a Clavier sans fil", nullptr},
                      PartNumberCase{"ModelWithDigitsAfterItsSlash", "HD7459/20 Clavier sans fil", nullptr}),
    CaseName());

// An unread block must not hand its price to the next one.
TEST(ProductStages, PositionedBlocksKeepTheirOwnPrices)
{
    // Each block's quantity and price line follows its part-number line, and the Total HT, TVA and
    // Total TTC lines must feed no block; the prices sum to 1 299 + 699 + 169 = 2 167, the printed
    // total.
    const auto products = extract("Apple Store\n0000010 MRW13FN/A MacBook Air 13 M4 16 Go 256 Go Minuit\n"
                                  "1 1 299,00 1 299,00\n0000020 MX2D3ZM/A iPad Air 11 M3 Wi-Fi 128 Go Gris\n"
                                  "1 699,00 699,00\n0000030 MK0X3FN/A Magic Keyboard avec Touch ID\n"
                                  "1 169,00 169,00\nTotal HT 1 805,83\nTVA 20 % 361,17\nTotal TTC 2 167,00");
    // The joined names show which block was lost or split when the count differs.
    ASSERT_EQ(products.size(), 3) << names(products).join(u'|').toStdString();
    EXPECT_EQ(products[0].price, 1299.0);
    EXPECT_EQ(products[1].price, 699.0);
    EXPECT_EQ(products[2].price, 169.0);
}

// A designation's second line that begins with a figure and its unit is no quantity.
struct WrappedCase {
    const char *name;
    const char *text;
    const char *product;
    double price;
};

class WrappedDesignation : public ::testing::TestWithParam<WrappedCase> {};

TEST_P(WrappedDesignation, JoinsTheLineAbove)
{
    const QList<ProductInfo> products = extract(GetParam().text);
    ASSERT_EQ(products.size(), 1) << names(products).join(u'|').toStdString();
    EXPECT_EQ(products[0].name, u8(GetParam().product));
    EXPECT_EQ(products[0].price, GetParam().price);
}

// 16 Go and 55 pouces start a second line with a figure and unit, so they join the name instead of
// being taken as a quantity. MO after 1 is no unit, so 1 stays the quantity. 1 299,00 is one
// price, and the model number before 179,99 stays in the name.
INSTANTIATE_TEST_SUITE_P(
    Lines, WrappedDesignation,
    ::testing::Values(
        WrappedCase{"CapacitiesAndVatColumns",
                    "Magasin\nPC portable Lenovo IdeaPad Slim 5 16\"\n16 Go / 512 Go SSD / Windows 11 20 % 1 "
                    "799,99 799,99",
                    "PC portable Lenovo IdeaPad Slim 5 16\" 16 Go / 512 Go SSD / Windows 11", 799.99},
        WrappedCase{"ScreenSize", "Magasin\nTéléviseur TCL QLED 55C655\n55 pouces 4K HDR 1 499,00 499,00",
                    "Téléviseur TCL QLED 55C655 55 pouces 4K HDR", 499.0},
        WrappedCase{"TicketAbbreviationIsNoUnit", "Magasin\n1 MO WHIRLPOOL MWP203W 149,99",
                    "MO WHIRLPOOL MWP203W", 149.99},
        WrappedCase{"PriceWithItsThousandsGroup", "Magasin\n1 TV LG OLED55C3 1 299,00\nTOTAL 1 299,00",
                    "TV LG OLED55C3", 1299.0},
        WrappedCase{"ModelNumberBeforeThePrice", "Magasin\n1 ENCEINTE JBL CHARGE 5 179,99\nTOTAL 179,99",
                    "ENCEINTE JBL CHARGE 5", 179.99},
        WrappedCase{"QuantityBeforeAName", "Magasin\nCommande web\n2 Câble USB-C 19,99 €", "Câble USB-C",
                    19.99}),
    CaseName());

struct GenericCase {
    const char *name;
    const char *text;
    const char *product; // nullptr: dropped
};

class GenericLines : public ::testing::TestWithParam<GenericCase> {};

TEST_P(GenericLines, KeepOnlyProductLines)
{
    const auto products = extract(GetParam().text);
    if (!GetParam().product) {
        EXPECT_TRUE(products.isEmpty());
        return;
    }
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].name, u8(GetParam().product));
    // Products read from generic lines carry no part number.
    EXPECT_FALSE(products[0].reference.has_value());
}

// Fees are dropped, and so is a line where Éco stands as its own word, though Écouteurs below is
// kept. A lone amount without a quantity is also dropped, while a three-character name such as
// Four is enough.
INSTANTIATE_TEST_SUITE_P(
    Lines, GenericLines,
    ::testing::Values(GenericCase{"Cable", "2 Câble USB-C 19,99 €", "Câble USB-C"},
                      GenericCase{"Fees", "1 Frais de port 5,90", nullptr},
                      GenericCase{"EcoSubstring", "1 Lave-linge Éco 7 kg 399,00", nullptr},
                      GenericCase{"NothingAtAll", "Merci de votre visite", nullptr},
                      GenericCase{"ThreeCharacterName", "1 Four 99,00", "Four"},
                      GenericCase{"NoQuantityAndALoneAmount", "Reprise ancien appareil 50,00", nullptr}),
    CaseName());

// A product's name never holds the unit price, VAT rate or quantity columns of its row, and its
// price is the row's amount with its thousands group.
struct GenericRowCase {
    const char *name;
    const char *text;
    const char *product;
    double price;
};

class GenericRows : public ::testing::TestWithParam<GenericRowCase> {};

TEST_P(GenericRows, GiveTheNameWithoutColumns)
{
    const auto products = extract(GetParam().text);
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].name, u8(GetParam().product));
    EXPECT_EQ(products[0].price, GetParam().price);
}

// The price is the last amount with its thousands group, 1 299,00 giving 1299. In
// UnitPriceMisread, 29,99 does not agree with 59,99 and the last amount still wins. A leading L or
// a missing quantity still leaves the name free of quantity, and a rate with its two prices is
// cut.
INSTANTIATE_TEST_SUITE_P(
    Rows, GenericRows,
    ::testing::Values(
        GenericRowCase{"UnitPrice", "1 Enceinte JBL Charge 5 179,99 179,99", "Enceinte JBL Charge 5", 179.99},
        GenericRowCase{"UnitPriceFromPositions", "1 Enceinte JBL Charge 5  179,99  179,99",
                       "Enceinte JBL Charge 5", 179.99},
        GenericRowCase{"RateAndPrices", "1 Console Nintendo Switch OLED 20 % 349,99 349,99",
                       "Console Nintendo Switch OLED", 349.99},
        GenericRowCase{"RateAndFourDigitPrices", "1 Téléviseur LG OLED55C3 139 cm 20 % 1 299,00 1 299,00",
                       "Téléviseur LG OLED55C3 139 cm", 1299.0},
        GenericRowCase{"QuantityUnitPriceAndTotal",
                       "1 Téléviseur OLED LG OLED55C4 139 cm 1 1 290,00 1 290,00",
                       "Téléviseur OLED LG OLED55C4 139 cm", 1290.0},
        GenericRowCase{"NameBeginningWithEco", "1 Écouteurs Apple AirPods Pro 2 279,00 279,00",
                       "Écouteurs Apple AirPods Pro 2", 279.0},
        GenericRowCase{"UnitPriceMisread", "1 Cafetière Philips HD7459/20 29,99 59,99",
                       "Cafetière Philips HD7459/20", 59.99},
        GenericRowCase{"QuantityLost", "Enceinte JBL Charge 5  179,99 179,99", "Enceinte JBL Charge 5",
                       179.99},
        GenericRowCase{"QuantityReadAsALetter", "L Aspirateur Dyson V15 Detect 20 % 699,00 699,00",
                       "Aspirateur Dyson V15 Detect", 699.0}),
    CaseName());

TEST(ProductStages, EcoContributionRowsAreNoProducts)
{
    // Contribution rows are not products, even with a quantity and an amount.
    EXPECT_TRUE(extract("1 Éco-participation 10,00").isEmpty());
    EXPECT_TRUE(extract("1 Écotaxe 0,50").isEmpty());
}

TEST(ProductStages, CleanedNameOfTwoCharactersIsDropped)
{
    // Cleaning leaves TV, two characters, which is dropped, while Four with three is kept;
    // fullPartNumberLines is called directly so no other stage can pick the line up.
    const DocumentLines tooShort(u8("0000010 MLY33FN/A TV 1 1199,00 999,17 1199,00"));
    EXPECT_TRUE(ProductStages(tooShort).fullPartNumberLines().isEmpty());
    const DocumentLines threeCharacters(u8("0000010 MLY33FN/A Four 1 1199,00 999,17 1199,00"));
    EXPECT_EQ(ProductStages(threeCharacters).fullPartNumberLines().size(), 1);
}

// A product that names its maker on its own line keeps it; the document's brand (its first
// known one) only fills the products that name none.
struct OwnBrandCase {
    const char *name;
    const char *text;
    QList<const char *> brands; // nullptr: none
};

class OwnBrand : public ::testing::TestWithParam<OwnBrandCase> {};

TEST_P(OwnBrand, ComesFromTheProductsOwnLine)
{
    const QList<ProductInfo> products = extract(GetParam().text);
    ASSERT_EQ(products.size(), GetParam().brands.size()) << names(products).join(u'|').toStdString();
    for (qsizetype i = 0; i < products.size(); ++i) {
        const char *brand = GetParam().brands[i];
        // A null entry expects no brand; every other entry must equal the product's brand at the
        // same position.
        EXPECT_EQ(products[i].brand, brand ? std::optional(u8(brand)) : std::nullopt)
            << products[i].name.toStdString();
    }
}

// Each product's own line gives its brand first. A shop line naming a maker fills only products
// that name none. A maker named on another product line does not fill its neighbours. A line whose
// amount is misread, as in 17g,99, is no source of a document brand.
INSTANTIATE_TEST_SUITE_P(
    Documents, OwnBrand,
    ::testing::Values(
        OwnBrandCase{"TelevisionAndCableOfOtherMakers",
                     "Magasin\n1 Barre de son Samsung HW-Q600C 399,00\n1 Téléviseur LG OLED55C3 1299,00\n"
                     "1 Câble HDMI Philips 2 m 19,90",
                     {"Samsung", "LG", "Philips"}},
        OwnBrandCase{"MakerTheTablesOnlyKnowAsACategory",
                     "Magasin\n1 Apple AirPods Pro 2 279,00\n1 Casque Bose QuietComfort 45 299,95\n"
                     "1 Montre Garmin Forerunner 265 449,99",
                     {"Apple", "Bose", "Garmin"}},
        OwnBrandCase{"UnnamedProductTakesTheBrandTheDocumentNames",
                     "Boutique Dyson\n1 Câble USB-C 19,99\n1 Aspirateur Dyson V15 549,00",
                     {"Dyson", "Dyson"}},
        OwnBrandCase{"BrandOfAnotherProductLineIsNotTheDocuments",
                     "Magasin\n1 Câble USB-C 19,99\n1 Aspirateur Dyson V15 549,00",
                     {nullptr, "Dyson"}},
        OwnBrandCase{"AccessoriesBesideATelevision",
                     "Magasin\n1 Téléviseur LG OLED55C3 1299,00\n1 Support mural TV orientable 49,99\n"
                     "1 Câble HDMI 2.1 3 m 24,99",
                     {"LG", nullptr, nullptr}},
        OwnBrandCase{"RowMisreadIsNoDocumentBrandLine",
                     "Magasin\n1 Câble HDMI 2 m 19,90 19,90\n1 Casque Sony WH-1000XM5 349,99 349,99\n"
                     "Enceinte JBL Charge 5 179,99 17g,99\nTotal TTC 549,88",
                     {nullptr, "Sony"}},
        OwnBrandCase{"PartNumberLines",
                     "Boutique Apple\n0000010 MLY33FN/A MacBook Air 13 Pays CN 1 1199,00 999,17 1199,00\n"
                     "0000020 MQD83ZM/A Casque Bose QC45 Pays CN 1 299,00 249,17 299,00",
                     {"Apple", "Bose"}},
        OwnBrandCase{
            "CodedInvoiceWithoutBrandLine",
            "Comptoir\nDésignation Qté Prix net\n0123-4567\nLave-vaisselle Bosch SMS2ITW08E\n499,00 20,00\n"
            "0234-5678\nPlaque induction 3 foyers\n349,00 20,00\nTotal HT 848,00",
            {"Bosch", nullptr}},
        OwnBrandCase{
            "CodedReceiptArticleOnItsPriceLine",
            "Boutique\nDésignation TVA Qté Prix unitaire (TTC) Montant (TTC)\n"
            "Casque Bose QuietComfort 45 20 % 1 299,95 299,95\nCasque audio Bluetooth 20 % 1 89,99 89,99\n"
            "Sous-total 389,94",
            {"Bose", nullptr}}),
    CaseName());

// Recognition often drops a footer's accents («Net a payer»): the footer still ends the table,
// so the last product keeps its own price rather than the amount to pay.
namespace {
// The two tables differ in layout: a VAT column with prices on the line after each name, or a code
// line, then the name, then quantity and net prices; both end with the product the test checks.
constexpr const char *kVatColumns = "Boutique\nDésignation TVA Qté Prix unitaire (TTC) Montant (TTC)\n"
                                    "Casque Sony WH-1000XM5\n20 % 1 379,00 379,00\n"
                                    "Aspirateur Dyson V15 Detect\n20 % 1 1 190,00 1 190,00\n";
constexpr const char *kNetPrices = "Comptoir\nDésignation Qté Prix net Montant HT\n0123-4567\n"
                                   "Aspirateur Dyson V15 Detect\n1 1 190,00 1 190,00\n";
} // namespace

struct FooterSpellingCase {
    const char *name;
    const char *table;
    const char *footer;
};

class FooterSpelling : public ::testing::TestWithParam<FooterSpellingCase> {};

TEST_P(FooterSpelling, LastProductKeepsItsOwnPrice)
{
    // The std::string temporary lives until the end of the full expression, so the pointer from
    // c_str stays valid while extract reads it.
    const auto products = extract((std::string(GetParam().table) + GetParam().footer).c_str());
    ASSERT_FALSE(products.isEmpty());
    EXPECT_EQ(products.last().name, u8("Aspirateur Dyson V15 Detect"));
    // The footer amount 2 513,99 must not become the last product's price, whichever accents, case
    // or wording the footer uses.
    EXPECT_EQ(products.last().price, 1190.0);
}

INSTANTIATE_TEST_SUITE_P(
    Footers, FooterSpelling,
    ::testing::Values(
        FooterSpellingCase{"VatColumnsNetAPayerWithAccent", kVatColumns, "Net à payer 2 513,99"},
        FooterSpellingCase{"VatColumnsNetAPayerWithoutAccent", kVatColumns, "Net a payer 2 513,99"},
        FooterSpellingCase{"VatColumnsNetAPayerInCapitals", kVatColumns, "NET A PAYER 2 513,99"},
        FooterSpellingCase{"VatColumnsRecapitulatifInCapitals", kVatColumns, "RÉCAPITULATIF 2 513,99"},
        FooterSpellingCase{"VatColumnsAccentOnTheLineAlone", kVatColumns, "Nét à payer 2 513,99"},
        FooterSpellingCase{"NetPricesNetAPayerWithAccent", kNetPrices, "Net à payer 2 513,99"},
        FooterSpellingCase{"NetPricesNetAPayerWithoutAccent", kNetPrices, "Net a payer 2 513,99"},
        FooterSpellingCase{"NetPricesModeDeReglementWithoutAccent", kNetPrices,
                           "Mode de reglement CB 2 513,99"},
        FooterSpellingCase{"NetPricesDetailWithoutAccent", kNetPrices, "Detail de la TVA 2 513,99"}),
    CaseName());
