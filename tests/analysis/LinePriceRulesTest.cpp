/*
 * Exercises three rules of LinePriceRules. findLinePrice reads a price in the window of lines
 * after a part number, extractLinePrices takes one amount from each product line, and
 * pickBlockPrice chooses an amount from a block's lines. Each rule is driven by a table of named
 * cases whose name becomes the test name through CaseName. Amounts use a decimal comma and a space
 * as the thousands separator, so many cases check that a leading quantity is not merged into the
 * price beside it.
 */
#include "AnalysisTestSupport.h"

#include "analysis/LinePriceRules.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

struct LinePriceCase {
    const char *name;
    const char *reference;
    const char *text;
    std::optional<double> expected;
};

class FindLinePrice : public ::testing::TestWithParam<LinePriceCase> {};

TEST_P(FindLinePrice, ReadsThePriceNearThePartNumber)
{
    // The expected value is optional; the nullopt cases check that no price is chosen at all.
    EXPECT_EQ(LinePriceRules::findLinePrice(u8(GetParam().reference), u8(GetParam().text)),
              GetParam().expected);
}

// The cases expect the following. The window of a part number ends at a total line or at the next
// numbered block. An amount of 8,00 after a currency is skipped for a later one. "5,00 x 20,00"
// gives nothing while "49,90 x 149,00" gives 149. A single amount gives nothing. The reference
// matches case-sensitively. In the last case the second mention opens its own window, and its line
// "2 10,00 45,00 5,50" gives 45.
INSTANTIATE_TEST_SUITE_P(
    Windows, FindLinePrice,
    ::testing::Values(LinePriceCase{"QuantityRule", "MK2E3FN/A",
                                    "MK2E3FN/A MacBook Air 13\n1 1 299,00 1 299,00 20,00", 1299.0},
                      LinePriceCase{"WindowValues", "MK2E3FN/A",
                                    "MK2E3FN/A MacBook Air\nPrix unitaire 1 299,00\nTVA 20,00", 1299.0},
                      LinePriceCase{"CurrencyRule", "MK2E3FN/A", "MK2E3FN/A\nMontant : 1 299,00 €", 1299.0},
                      LinePriceCase{"FirstCurrencyAmountTooSmall", "AB1C/D",
                                    "AB1C/D\nEUR 8,00 puis 25,00 €\nPrix 49,00 €", 49.0},
                      // A total line, or the next block, ends the part number's window.
                      LinePriceCase{"TotalLineIsNoPrice", "AB1C/D",
                                    "AB1C/D\nEUR 8,00 puis 25,00 €\nTotal 49,00 €", std::nullopt},
                      LinePriceCase{"NextBlockIsNotRead", "MRW13FN/A",
                                    "0000010 MRW13FN/A MacBook Air\n1 1 299,00 1 299,00\n"
                                    "0000020 MX2D3ZM/A iPad Air\n1 699,00 699,00",
                                    1299.0},
                      LinePriceCase{"QuantityGluedToTheUnitPrice", "MX2D3ZM/A",
                                    "MX2D3ZM/A iPad Air\n1 699,00 699,00\nTotal TTC 1 998,00", 699.0},
                      LinePriceCase{"SmallValueFirst", "AB1C/D", "AB1C/D 5,00 x 20,00", std::nullopt},
                      LinePriceCase{"LargestAboveTen", "AB1C/D", "AB1C/D 49,90 x 149,00", 149.0},
                      LinePriceCase{"SingleAmount", "AB1C/D", "AB1C/D 149,00", std::nullopt},
                      LinePriceCase{"CaseSensitiveReference", "mk2e3fn/a",
                                    "MK2E3FN/A MacBook\n1 1 299,00 1 299,00 20,00", std::nullopt},
                      LinePriceCase{"LaterMentionGetsItsOwnWindow", "AB1C/D",
                                    "AB1C/D x\na\nb\nc\nd\ne\nf\nAB1C/D y\n2 10,00 45,00 5,50", 45.0}),
    CaseName());

struct LinePricesCase {
    const char *name;
    const char *text;
    QList<double> expected;
};

class ExtractLinePrices : public ::testing::TestWithParam<LinePricesCase> {};

TEST_P(ExtractLinePrices, TakesTheSecondAmountOfEachProductLine)
{
    EXPECT_EQ(LinePriceRules::extractLinePrices(u8(GetParam().text)), GetParam().expected);
}

// The cases expect the second amount of a line to be taken only when the line, after trimming,
// starts with a number ("½" counts as one) and contains no total. In "1 1 299,00 1 299,00 20,00"
// the leading 1 stays a quantity and 1299 is read. "2 Câble 5,00 8,00" gives nothing because 8 is
// not above ten. Identical lines each yield their own price.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExtractLinePrices,
    ::testing::Values(LinePricesCase{"ProductLine", "1 MacBook Air 1299,00 1299,00", {1299.0}},
                      LinePricesCase{"TotalLine", "TOTAL TTC 1299,00 1299,00", {}},
                      LinePricesCase{"TotalInside", "1 Total 10,00 20,00", {}},
                      LinePricesCase{
                          "QuantityKeptApartFromTheThousandsGroup", "1 1 299,00 1 299,00 20,00", {1299.0}},
                      LinePricesCase{"SecondNotAboveTen", "2 Câble 5,00 8,00", {}},
                      LinePricesCase{"NoLeadingNumber", "Câble 15,00 18,00", {}},
                      LinePricesCase{"TrimmedFirst", "   1 x 12,00 24,00", {24.0}},
                      LinePricesCase{"RepeatsKept", "1 x 12,00 24,00\n1 x 12,00 24,00", {24.0, 24.0}},
                      LinePricesCase{"VulgarFractionIsANumber", "½ x 12,00 24,00", {24.0}}),
    CaseName());

struct BlockCase {
    const char *name;
    QStringList lines;
    std::optional<double> expected;
};

class PickBlockPrice : public ::testing::TestWithParam<BlockCase> {};

TEST_P(PickBlockPrice, PrefersAnAmountBeforeARate)
{
    EXPECT_EQ(LinePriceRules::pickBlockPrice(GetParam().lines), GetParam().expected);
}

// The cases expect a trailing amount that looks like a rate (20,00, 5,5 or even 55,00) to be
// passed over for the amount before it. A line with only a discount label gives nothing. An empty
// list gives nothing. In "1 374,99 374,99" the 1 is not read as a thousands group. In "2 108,25
// 216,50" the line total 216.5 is kept rather than the unit price.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PickBlockPrice,
    ::testing::Values(BlockCase{"RateLine", u8Lines({"Remise 2,00", "1 299,00 20,00"}), 1299.0},
                      BlockCase{"RateAboveThirty", u8Lines({"149,00 55,00"}), 149.0},
                      BlockCase{"OneDecimalRate", u8Lines({"1 299,00 5,5"}), 1299.0},
                      BlockCase{"TrailingSpace", u8Lines({"1 299,00 20,00 "}), 1299.0},
                      BlockCase{"Empty", {}, std::nullopt},
                      BlockCase{"QuantityGluedToThePrice", u8Lines({"1 374,99 374,99"}), 374.99},
                      BlockCase{"QuantityGluedTwice", u8Lines({"2 108,25 216,50"}), 216.5},
                      BlockCase{"NoAmount", u8Lines({"Remise"}), std::nullopt}),
    CaseName());

// Columns of quantity, prices before and after tax and total: a quantity is never read as a
// thousands group of the price beside it, and a price keeps its own thousands group.
class LinePricesOfColumns : public ::testing::TestWithParam<LinePricesCase> {};

TEST_P(LinePricesOfColumns, KeepThousandsGroupsAndSetTheQuantityApart)
{
    EXPECT_EQ(LinePriceRules::extractLinePrices(u8(GetParam().text)), GetParam().expected);
}

// In "1 807,50 969,00 969,00" the 1 is a quantity beside a three-digit price, giving 969. With
// four-digit prices the group "1 324,17" stays whole and 1589 is read. Double spaces between
// columns give the same answer. "2 1 299,00 2 598,00" yields 2598. Two lines give one price each,
// in line order.
INSTANTIATE_TEST_SUITE_P(
    Lines, LinePricesOfColumns,
    ::testing::Values(LinePricesCase{"ThreeDigitPrices", "1 807,50 969,00 969,00", {969.0}},
                      LinePricesCase{"FourDigitPrices", "1 1 324,17 1 589,00 1 589,00", {1589.0}},
                      LinePricesCase{"ColumnsFromPositions", "1  1 324,17  1 589,00  1 589,00", {1589.0}},
                      LinePricesCase{"TwoOfAFourDigitPrice", "2 1 299,00 2 598,00", {2598.0}},
                      LinePricesCase{
                          "TwoBlocks", "1 807,50 969,00 969,00\n1 49,17 59,00 59,00", {969.0, 59.0}}),
    CaseName());
