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
    return ProductStages(document).loosePartNumbers(AmountRules::extractAmounts(document.text()));
}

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
    const auto products = extract("ELECTRO DEPOT\n1 Aspirateur balai 149,00");
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].name, u8("Aspirateur balai"));
}

TEST(ProductStages, FullPartNumberLineTakesTheMiddleAmount)
{
    const auto products = extract("Apple Store\n0000010 MLY33FN/A MacBook Air 13 Pays CN 1 1199,00 999,17 1199,00");
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].reference, u8("MLY33FN/A"));
    EXPECT_EQ(products[0].name, u8("MacBook Air 13"));
    EXPECT_EQ(products[0].price, 999.17);
    EXPECT_EQ(products[0].brand, u8("Apple"));
    EXPECT_EQ(products[0].category, WarrantyCategory::computer);
    EXPECT_TRUE(products[0].isSelected);
    EXPECT_FALSE(products[0].warrantyMonths.has_value());
}

TEST(ProductStages, RepeatedPartNumbersKeptOnlyByFullLines)
{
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

    products = blocks("00010\nMLY33FN/A MacBook Air Pays d'origine CN\n1 999,00 1199,00 200,00\n"
                       "MXK53ZM/A Clavier sans fil\n00030");
    ASSERT_EQ(names(products), u8Lines({"Clavier sans fil"}));
    EXPECT_EQ(products[0].price, 1199.0);
}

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
    const auto products = blocks("1 999,00 1199,00 200,00\nMXK53ZM/A Clavier sans fil");
    ASSERT_EQ(products.size(), 1);
    EXPECT_FALSE(products[0].price.has_value());
}

TEST(ProductStages, MixedCodeIsNoPartNumber)
{
    EXPECT_TRUE(extract("MK0X3FN/A Clavier sans fil").isEmpty());
}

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
    EXPECT_FALSE(products[0].reference.has_value());
}

INSTANTIATE_TEST_SUITE_P(Lines, GenericLines,
    ::testing::Values(GenericCase{"Cable", "2 Câble USB-C 19,99 €", "Câble USB-C"},
        GenericCase{"Fees", "1 Frais de port 5,90", nullptr},
        GenericCase{"EcoSubstring", "1 Lave-linge Éco 7 kg 399,00", nullptr},
        GenericCase{"NothingAtAll", "Merci de votre visite", nullptr},
        GenericCase{"ThreeCharacterName", "1 Four 99,00", "Four"}),
    CaseName());

TEST(ProductStages, CleanedNameOfTwoCharactersIsDropped)
{
    const DocumentLines tooShort(u8("0000010 MLY33FN/A TV 1 1199,00 999,17 1199,00"));
    EXPECT_TRUE(ProductStages(tooShort).fullPartNumberLines().isEmpty());
    const DocumentLines threeCharacters(u8("0000010 MLY33FN/A Four 1 1199,00 999,17 1199,00"));
    EXPECT_EQ(ProductStages(threeCharacters).fullPartNumberLines().size(), 1);
}
