/*
 * Checks DateRules on French receipt text: picking the purchase date over warranty dates, strict
 * parsing of written dates, reading a warranty length in months, finding a warranty end date, and
 * rounding the months between two dates. Rules are built on pinnedClock, and expected instants
 * come from parisMidnight, so parsed dates compare as midnight in the clock's zone. One test swaps
 * in a Tokyo clock to show the zone comes from the clock. In the tables, a year or month count of
 * 0 means no value is expected.
 */
#include "AnalysisTestSupport.h"

#include "analysis/DateRules.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

struct DateCase {
    const char *name;
    const char *text;
    int year, month, day; // year 0: no date
};

class PurchaseDate : public ::testing::TestWithParam<DateCase> {};

// Each text may also hold warranty dates, and the purchase date must be chosen over them.
TEST_P(PurchaseDate, IsFoundOverWarrantyDates)
{
    const DateRules rules(pinnedClock());
    const auto date = rules.extractPurchaseDate(u8(GetParam().text));
    if (GetParam().year == 0) {
        EXPECT_FALSE(date.has_value());
    } else {
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(*date, parisMidnight(GetParam().year, GetParam().month, GetParam().day));
    }
}

// A date after «Garantie jusqu'au» is passed over for the ticket, purchase or delivery date.
// «Échéance» is not taken as warranty context. «15/03/89» gives no date because its year falls
// before 1990, while «15/03/24» reads as 2024. «31/02/2024» is refused because February has no
// 31st. Month names may be accented capitals or sit between no-break spaces, and year-first, dash
// and dot forms are all read.
INSTANTIATE_TEST_SUITE_P(
    Texts, PurchaseDate,
    ::testing::Values(
        DateCase{"TicketWithHour", "Garantie jusqu'au 01/01/2027\nTicket du 12/03/2024 à 15h42", 2024, 3, 12},
        DateCase{"DateAchatLabel", "Garantie valable jusqu'au 31/12/2026\nDate d'achat : 02/01/2025", 2025, 1,
                 2},
        DateCase{"WarrantyContextSkipped",
                 "Garantie valable jusqu'au 31/12/2026\nMagasin Lyon Part-Dieu, caisse numéro 4\nLivré le "
                 "03/01/2025",
                 2025, 1, 3},
        DateCase{"DueDateWithBothAccentsIsNoContext", "Échéance 05/06/2025", 2025, 6, 5},
        DateCase{"YearBefore1990", "15/03/89", 0, 0, 0}, DateCase{"TwoDigitYear", "15/03/24", 2024, 3, 15},
        DateCase{"StrictReading", "31/02/2024", 0, 0, 0},
        DateCase{"FrenchMonthName", "12 mars 2024", 2024, 3, 12},
        DateCase{"NoBreakSpaces", "le 12\u00A0mars\u00A02024", 2024, 3, 12},
        DateCase{"AccentedMonthCapitals", "Le 3 FÉVRIER 2025", 2025, 2, 3},
        DateCase{"YearFirst", "2024/11/05", 2024, 11, 5}, DateCase{"Dashes", "le 05-06-2023", 2023, 6, 5},
        DateCase{"AchatLe", "achat le 7.8.2022", 2022, 8, 7}, DateCase{"Nothing", "pas de date", 0, 0, 0}),
    CaseName());

TEST(DateRules, DatesAreGregorianMidnightInTheClockZone)
{
    // The clock's own zone decides the result: the date comes back as midnight in Asia/Tokyo, not
    // in Paris.
    const FixedClock tokyo(QDateTime(QDate(2026, 1, 10), QTime(12, 0), QTimeZone("Asia/Tokyo")),
                           QTimeZone("Asia/Tokyo"));
    const auto date = DateRules(tokyo).parseDate(u8("12/03/2024"));
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->timeZone(), QTimeZone("Asia/Tokyo"));
    EXPECT_EQ(date->date(), QDate(2024, 3, 12));
    EXPECT_EQ(date->time(), QTime(0, 0));
}

struct MonthsCase {
    const char *name;
    const char *text;
    int months; // 0: none
};

class WarrantyMonths : public ::testing::TestWithParam<MonthsCase> {};

TEST_P(WarrantyMonths, PrefersTheProductsOwnWarranty)
{
    // extractWarrantyMonths is static, so no clock is needed.
    const auto months = DateRules::extractWarrantyMonths(u8(GetParam().text));
    if (GetParam().months == 0)
        EXPECT_FALSE(months.has_value());
    else
        EXPECT_EQ(months, GetParam().months);
}

// «15 ans» gives nothing because it is over ten years, and «0 mois» gives nothing too. «10 ans
// moteur» covers one part only, so the 2 years for the whole product win. The legal conformity
// guarantee counts as 24 months without any number. With two durations, the larger one, 36, is
// kept, and the number may come before the word.
INSTANTIATE_TEST_SUITE_P(
    Texts, WarrantyMonths,
    ::testing::Values(
        MonthsCase{"Years", "Garantie : 2 ans", 24}, MonthsCase{"Months", "Garantie 24 mois", 24},
        MonthsCase{"AboveTenYears", "Garantie 15 ans", 0}, MonthsCase{"Zero", "garantie 0 mois", 0},
        MonthsCase{"ComponentsOnly", "Garantie 2 ans pièces et main d'oeuvre, 10 ans moteur", 24},
        MonthsCase{"LegalConformity", "Garantie légale de conformité", 24},
        MonthsCase{"LargestMainDuration", "Garantie 2 ans\nExtension de garantie 3 ans", 36},
        MonthsCase{"NumberBeforeWord", "5 ans de garantie", 60},
        MonthsCase{"Nothing", "Merci de votre visite", 0}),
    CaseName());

// An end date is taken only after a warranty word, so the same date after «Livré le» gives
// nothing.
TEST(DateRules, WarrantyEndDateFollowsAWarrantyWord)
{
    const DateRules rules(pinnedClock());
    EXPECT_EQ(rules.extractWarrantyEndDate(u8("Garantie jusqu'au 15/01/2027")), parisMidnight(2027, 1, 15));
    EXPECT_EQ(rules.extractWarrantyEndDate(u8("Fin de garantie le 3 février 2028")),
              parisMidnight(2028, 2, 3));
    EXPECT_FALSE(rules.extractWarrantyEndDate(u8("Livré le 15/01/2027")).has_value());
}

struct BetweenCase {
    const char *name;
    int year, month, day;
    int months; // 0: none
};

class MonthsBetween : public ::testing::TestWithParam<BetweenCase> {};

// Every case counts from 10 March 2024.
TEST_P(MonthsBetween, RoundsHalfMonthsUp)
{
    const DateRules rules(pinnedClock());
    const auto months = rules.monthsBetween(parisMidnight(2024, 3, 10),
                                            parisMidnight(GetParam().year, GetParam().month, GetParam().day));
    if (GetParam().months == 0)
        EXPECT_FALSE(months.has_value());
    else
        EXPECT_EQ(months, GetParam().months);
}

// Two years exactly gives 24. Fourteen more days stay 24, and a fifteenth rounds up to 25. Ten
// years and twenty days is over the limit and gives nothing, as do the same day and an earlier
// end.
INSTANTIATE_TEST_SUITE_P(Ends, MonthsBetween,
                         ::testing::Values(BetweenCase{"TwoYears", 2026, 3, 10, 24},
                                           BetweenCase{"FourteenDaysMore", 2026, 3, 24, 24},
                                           BetweenCase{"FifteenDaysMore", 2026, 3, 25, 25},
                                           BetweenCase{"TooLong", 2034, 3, 30, 0},
                                           BetweenCase{"SameDay", 2024, 3, 10, 0},
                                           BetweenCase{"Earlier", 2023, 3, 10, 0}),
                         CaseName());
