/*
 * These tables test AmountRules. extractAmounts must give each distinct amount once, largest
 * first, and only those with a comma and two decimals, above zero and below 100 000. "1 234,56"
 * gives both the grouped amount and its last group. A no-break space also groups digits. A point
 * is neither a decimal mark nor a thousands separator. findAmounts gives each amount's value,
 * start and length. findTaxInclusiveAmounts keeps amounts 1.2 times another within half a euro.
 * isQuantityGluedToPrice spots a quantity printed before a price.
 */
#include "AnalysisTestSupport.h"

#include "analysis/AmountRules.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

struct AmountsCase {
    const char *name;
    const char *text;
    QList<double> expected;
};

class ExtractAmounts : public ::testing::TestWithParam<AmountsCase> {};

TEST_P(ExtractAmounts, GivesDistinctAmountsLargestFirst)
{
    // Equality of the lists checks both order and the absence of duplicates.
    EXPECT_EQ(AmountRules::extractAmounts(u8(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExtractAmounts,
    ::testing::Values(AmountsCase{"KeptOnce", "Total 12,50 EUR", {12.5}},
                      AmountsCase{"ThousandsGroupAlsoAlone", "Prix : 1 234,56 €", {1234.56, 234.56}},
                      AmountsCase{"NotBelowLimit", "1 234 567,89", {}},
                      AmountsCase{"JustBelowLimit", "99 999,99", {99999.99}},
                      AmountsCase{"Limit", "100 000,00", {}}, AmountsCase{"Zero", "0,00", {}},
                      AmountsCase{"OneDecimal", "1,5", {}},
                      AmountsCase{"PointIsNoThousandsSeparator", "12.345,67", {345.67}},
                      AmountsCase{"ThirdDigitAfterEur", "EUR12,345", {12.34}},
                      AmountsCase{"CommaAndPoint", "12,50 et 12.50", {12.5}},
                      AmountsCase{"NoBreakSpaceGroup", "1\u00A0299,00", {1299.0}}),
    CaseName());

TEST(AmountRules, FindAmountsKeepsPositionsInTheLine)
{
    auto amounts = AmountRules::findAmounts(u8("Prix 1 234,56 Qté 2"));
    ASSERT_EQ(amounts.size(), 1);
    EXPECT_EQ(amounts[0].value, 1234.56);
    // "Prix " is 5 characters, and "1 234,56" is 8 characters long, including its space.
    EXPECT_EQ(amounts[0].start, 5);
    EXPECT_EQ(amounts[0].length, 8);

    // Four digits with no space are not read whole, so only "234,56" from index 1 counts.
    amounts = AmountRules::findAmounts(u8("1234,56"));
    ASSERT_EQ(amounts.size(), 1);
    EXPECT_EQ(amounts[0].value, 234.56);
    EXPECT_EQ(amounts[0].start, 1);

    EXPECT_TRUE(AmountRules::findAmounts(u8("12.50")).isEmpty());

    // Unlike extractAmounts (see NoBreakSpaceGroup), findAmounts does not join across a no-break
    // space.
    amounts = AmountRules::findAmounts(u8("1\u00A0234,56"));
    ASSERT_EQ(amounts.size(), 1);
    EXPECT_EQ(amounts[0].value, 234.56);
}

struct TaxCase {
    const char *name;
    QList<double> amounts;
    QList<double> expected;
};

class TaxInclusiveAmounts : public ::testing::TestWithParam<TaxCase> {};

TEST_P(TaxInclusiveAmounts, PairAmountsWithTwentyPercentVat)
{
    EXPECT_EQ(AmountRules::findTaxInclusiveAmounts(GetParam().amounts), GetParam().expected);
}

// For example, 99.67 × 1.2 = 119.604, which is within the cent of 119.6. The base amount must be
// above 50 and below 10 000, so the 60/50 and 12000/10000 pairs keep nothing.
INSTANTIATE_TEST_SUITE_P(Lists, TaxInclusiveAmounts,
                         ::testing::Values(TaxCase{"Exact", {120, 100}, {120}},
                                           TaxCase{"ToTheCent", {119.6, 99.67}, {119.6}},
                                           TaxCase{"WithinHalfAEuro", {100, 120.4}, {120.4}},
                                           TaxCase{"FiftyIsNotAbove", {60, 50}, {}},
                                           TaxCase{"TenThousandIsNotBelow", {12000, 10000}, {}},
                                           TaxCase{"Empty", {}, {}}),
                         CaseName());

struct GluedQuantityCase {
    const char *name;
    const char *text;
    double amount;
    double total;
    bool glued;
};

class QuantityGluedToPrice : public ::testing::TestWithParam<GluedQuantityCase> {};

TEST_P(QuantityGluedToPrice, OnlyWhenThePriceLeftFitsTheTotal)
{
    const GluedQuantityCase &glued = GetParam();
    EXPECT_EQ(AmountRules::isQuantityGluedToPrice(glued.amount, glued.total, u8(glued.text)), glued.glued);
}

// The number after the quantity must not exceed the total: 549.99 ≤ 569.89 is glued, while 180 >
// 100 is not. A three-digit leading group ("120 299,00") reads as thousands. An amount that also
// appears written without the space is a real amount.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuantityGluedToPrice,
    ::testing::Values(
        GluedQuantityCase{"QuantityBeforeUnitPrice", "Lave-vaisselle 1 807,50 807,50", 1807.5, 807.5, true},
        GluedQuantityCase{"PriceBeforeTheEuroSign", "Lave-linge 1 549,99 €\nTOTAL TTC 569,89 €", 1549.99,
                          569.89, true},
        GluedQuantityCase{"TwoDigitQuantity", "Piles 12 106,80", 12106.8, 106.8, true},
        GluedQuantityCase{"PriceLeftAboveTheTotal", "Total : 100,00\nAcompte versé 1 180,00", 1180.0, 100.0,
                          false},
        GluedQuantityCase{"AlsoWrittenWhole", "1 807,50 807,50\nAcompte 1807,50", 1807.5, 807.5, false},
        GluedQuantityCase{"ThreeDigitGroup", "Téléviseur 120 299,00", 120299.0, 299.0, false},
        GluedQuantityCase{"NotInTheText", "Total 100,00", 1807.5, 100.0, false}),
    CaseName());
