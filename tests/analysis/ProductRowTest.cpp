/*
 * Checks ProductRow::read on single table rows. It must split a designation from trailing amount
 * columns that agree with one another, dropping quantity and VAT rate columns while keeping
 * numbers that belong to the name. It returns nothing when no such columns exist. Each case gives
 * the expected name and amounts, and the row total must equal the last amount.
 */
#include "AnalysisTestSupport.h"

#include "analysis/ProductRow.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

struct RowCase {
    const char *name;
    const char *row;
    const char *productName; // nullptr: the row has no columns that agree
    // The columns read() must keep, in order; left empty and never checked when no name is
    // expected.
    QList<double> amounts;
};

class ProductRowColumns : public ::testing::TestWithParam<RowCase> {};

} // namespace

TEST_P(ProductRowColumns, SplitsTheNameFromColumnsThatAddUp)
{
    const auto row = ProductRow::read(u8(GetParam().row));
    if (!GetParam().productName) {
        // The message is streamed only when the expectation fails, that is when row holds a value,
        // so name() is reached only then.
        EXPECT_FALSE(row.has_value()) << row->name().toStdString();
        return;
    }
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->name(), u8(GetParam().productName));
    EXPECT_EQ(row->amounts(), GetParam().amounts);
    EXPECT_EQ(row->total(), GetParam().amounts.last());
}

// Worked readings: in 265 1 374,99 374,99 the figures could form 1 374,99, but only 374,99 equals
// the last column, so 1 is the quantity and 265 stays in the name. In Lot de 2 câbles 2 9,95 19,90
// the quantity 2 times 9,95 gives 19,90. 158,533 has three decimals and is neither an amount nor
// name text. Rates such as 20 % or 5,5 % are never amounts, and in the row of only figures a
// trailing 20,00 is dropped and the name is left empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProductRowColumns,
    ::testing::Values(
        RowCase{"UnitPriceBeforeTaxReadWithADigitTooMany",
                "1 Imprimante HP OfficeJet Pro 9010e 158,533 189,99 189,99",
                "1 Imprimante HP OfficeJet Pro 9010e",
                {189.99, 189.99}},
        RowCase{
            "DecimalOfTheNameStays", "Câble secteur 1,5 19,90 19,90", "Câble secteur 1,5", {19.90, 19.90}},
        RowCase{"QuantityGluedToAThreeDigitPrice",
                "Montre Garmin Forerunner 265 1 374,99 374,99",
                "Montre Garmin Forerunner 265",
                {374.99, 374.99}},
        RowCase{
            "QuantityBeforeAFourDigitPrice", "MacBook Air 1 1 299,00 1 299,00", "MacBook Air", {1299, 1299}},
        // Below 30 € the total equal to the unit price is no VAT rate printed as an amount.
        RowCase{"SmallPriceBeforeAndAfterTax",
                "Câble HDMI 2 m 16,58 19,90 19,90",
                "Câble HDMI 2 m",
                {16.58, 19.90, 19.90}},
        RowCase{"NamesOwnNumberStays",
                "Enceinte JBL Charge 5 179,99 179,99",
                "Enceinte JBL Charge 5",
                {179.99, 179.99}},
        RowCase{"RateQuantityAndPrice",
                "Ordinateur portable Windows 11 20 % 1 799,99 799,99",
                "Ordinateur portable Windows 11",
                {799.99, 799.99}},
        RowCase{"UnitPriceBeforeTheRate",
                "Console Nintendo Switch OLED 349,99 20 % 1 349,99",
                "Console Nintendo Switch OLED",
                {349.99, 349.99}},
        RowCase{"ThousandsBehindTheRate",
                "Téléviseur LG OLED55C3 139 cm 20 % 1 299,00 1 299,00",
                "Téléviseur LG OLED55C3 139 cm",
                {1299, 1299}},
        RowCase{"RateWithADecimal", "Livre « Courir mieux » 5,5 % 1 18,90", "Livre « Courir mieux »", {18.9}},
        RowCase{"NumberBesideALoneAmountStaysInTheName",
                "Montre Garmin Forerunner 265 20 % 449,99",
                "Montre Garmin Forerunner 265",
                {449.99}},
        RowCase{"QuantityTimesUnitPrice", "Lot de 2 câbles 2 9,95 19,90", "Lot de 2 câbles", {9.95, 19.9}},
        RowCase{"WideGapsKeepTheQuantityApart", "Enceinte  1  374,99  374,99", "Enceinte", {374.99, 374.99}},
        RowCase{"PricesBeforeAndAfterTaxThenARate",
                "1 1 157,50 1 389,00 1 389,00 20,00",
                "",
                {1157.5, 1389, 1389}},
        RowCase{"RateFiguresLost",
                "Réfrigérateur Samsung RB34T602ESA % 579,99 579,99",
                "Réfrigérateur Samsung RB34T602ESA",
                {579.99, 579.99}},
        RowCase{"QuantityReadTwice",
                "Lave-vaisselle Bosch SMS4HVI33E 1 1  807,50 807,50",
                "Lave-vaisselle Bosch SMS4HVI33E",
                {807.5, 807.5}},
        RowCase{"SingleAmountIsNoColumnTable", "Câble HDMI 2 m 19,90", nullptr, {}},
        RowCase{"AmountsThatDoNotAddUp", "1 999,00 1199,00 200,00", nullptr, {}},
        RowCase{"NoColumns", "Merci de votre visite", nullptr, {}}),
    CaseName());
