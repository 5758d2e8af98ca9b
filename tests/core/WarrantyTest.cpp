/*
 * Exercises Warranty's date arithmetic, its short French texts, its creation defaults, its id text
 * and the locale-dependent sort key of its list fields. Each case builds a record through boughtAt
 * or Warranty::create. It then reads results for a Moment or zone that the test clock helpers
 * supply, so no result depends on the machine's own clock or zone. Parameterised suites pair each
 * input with its expected value in a small struct, and the struct's label names the generated
 * case.
 */
#include "core/Warranty.h"

#include "core/TestClocks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Builds a shared record with only the purchase moment and the period set; every other field keeps
// what the default constructor gives.
WarrantyPtr boughtAt(const QDateTime &purchase, int months)
{
    auto w = std::make_shared<Warranty>();
    w->setPurchaseDate(purchase);
    w->setWarrantyMonths(months);
    return w;
}

} // namespace

// Adding months keeps the time of day and clamps a missing day to the month's last day. 31 January
// plus one month gives 29 February in the leap year 2024 and 28 February in 2023. 15 November plus
// three months crosses into the next year.
TEST(WarrantyExpiry, ClampsToTheLastDayOfAShorterMonth)
{
    EXPECT_EQ(boughtAt(parisTime(2024, 1, 31, 10), 1)->expirationDate(paris()), parisTime(2024, 2, 29, 10));
    EXPECT_EQ(boughtAt(parisTime(2023, 1, 31, 10), 1)->expirationDate(paris()), parisTime(2023, 2, 28, 10));
    EXPECT_EQ(boughtAt(parisTime(2023, 11, 15, 9), 3)->expirationDate(paris()), parisTime(2024, 2, 15, 9));
}

// A point in time relative to the expiry moment, with the day count and short text expected there;
// a negative offset lies before expiry.
struct DaysCase {
    const char *label;
    qint64 secondsAfterExpiry;
    int days;
    const char *text;
};
class DaysRemaining : public ::testing::TestWithParam<DaysCase> {};

// A purchase on 15 June 2022 at 14:00 with 24 months puts expiry at 15 June 2024, 14:00 Paris
// time. Twelve hours either side still counts 0, 25 hours after counts -1, and 30 days and 23
// hours before counts 30, so partial days are dropped toward zero on both sides.
TEST_P(DaysRemaining, CountsWholeDaysTruncatedTowardZero)
{
    const QDateTime purchase = parisTime(2022, 6, 15, 14);
    const auto w = boughtAt(purchase, 24);
    // The Moment carries the Paris zone, so the counted days follow Paris wall-clock time.
    const Moment moment(w->expirationDate(paris()).addSecs(GetParam().secondsAfterExpiry), paris());
    EXPECT_EQ(w->daysRemaining(moment), GetParam().days);
    EXPECT_EQ(w->remainingTimeText(moment), QString::fromUtf8(GetParam().text));
}

constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 24 * kHour;

INSTANTIATE_TEST_SUITE_P(AroundExpiry, DaysRemaining,
                         ::testing::Values(DaysCase{"TwelveHoursBefore", -12 * kHour, 0, "Aujourd'hui"},
                                           DaysCase{"TwelveHoursAfter", 12 * kHour, 0, "Aujourd'hui"},
                                           DaysCase{"TwentyFiveHoursAfter", 25 * kHour, -1, "Expirée"},
                                           DaysCase{"OneDayAndAHourBefore", -(kDay + kHour), 1, "Demain"},
                                           DaysCase{"ThirtyDaysTwentyThreeHoursBefore",
                                                    -(30 * kDay + 23 * kHour), 30, "30j"},
                                           DaysCase{"ThirtyOneDaysBefore", -31 * kDay, 31, "1 mois"}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(WarrantyDaysRemaining, CountsCalendarDaysAcrossASummerTimeChange)
{
    // 47 hours of real time, but two calendar days: clocks go forward on 31 March 2024.
    const auto w = boughtAt(parisTime(2023, 4, 1, 12), 12);
    // Expiry is 1 April 2024 at 12:00. From 30 March at 12:00 the wall clock advances two whole
    // days, so the count is 2, not the 1 that dividing 47 elapsed hours by 24 would give.
    EXPECT_EQ(w->daysRemaining(Moment(parisTime(2024, 3, 30, 12), paris())), 2);
}

TEST(WarrantyDaysRemaining, FollowsTheCalendarOfTheMomentsZone)
{
    // 30 January 23:30 in Paris is already the 31st in Tokyo, so one month later is the
    // 29 February in one calendar and the 28th in the other.
    const auto w = boughtAt(parisTime(2024, 1, 30, 23, 30), 1);
    // In Paris time, expiry is 29 February at 23:30, 2 days and half an hour after now. Read in
    // Tokyo, purchase is 31 January at 07:30 and expiry 29 February at 07:30, which is 28 February
    // at 23:30 in Paris, leaving 1 day and half an hour.
    const QDateTime now = parisTime(2024, 2, 27, 23, 0);
    EXPECT_EQ(w->daysRemaining(Moment(now, paris())), 2);
    EXPECT_EQ(w->daysRemaining(Moment(now, QTimeZone(QByteArrayLiteral("Asia/Tokyo")))), 1);
    // The new period applies on the next query. 30 January plus two months is 30 March at 23:30;
    // from 27 February that is 2 days to the end of the 29-day February plus 30, giving 32.
    w->setWarrantyMonths(2);
    EXPECT_EQ(w->daysRemaining(Moment(now, paris())), 32);
}

// The same instant gives a different date in each zone. A new purchase moment replaces the earlier
// day on the next call, and a null QDateTime gives an invalid QDate rather than some default day.
TEST(WarrantyPurchaseDay, IsTheCalendarDayInTheAskedZoneAndFollowsAChangedDate)
{
    // 23:30 in Paris on 31 January is already 1 February in Tokyo.
    const auto w = boughtAt(parisTime(2024, 1, 31, 23, 30), 12);
    EXPECT_EQ(w->purchaseDay(paris()), QDate(2024, 1, 31));
    EXPECT_EQ(w->purchaseDay(QTimeZone(QByteArrayLiteral("Asia/Tokyo"))), QDate(2024, 2, 1));
    w->setPurchaseDate(parisTime(2023, 7, 14, 8));
    EXPECT_EQ(w->purchaseDay(paris()), QDate(2023, 7, 14));
    w->setPurchaseDate(QDateTime());
    EXPECT_FALSE(w->purchaseDay(paris()).isValid());
}

// An integer input, days or months depending on the suite, and the exact expected French text.
struct TextCase {
    int value;
    const char *text;
};
class RemainingTimeText : public ::testing::TestWithParam<TextCase> {};
TEST_P(RemainingTimeText, GivesTheShortFrenchForm)
{
    EXPECT_EQ(remainingTimeText(GetParam().value), QString::fromUtf8(GetParam().text));
}
// Counts up to a month show as a number of days, and the larger expected values fit whole division
// by 30 and by 365: 59 gives 1 month, 364 gives 12 months, 729 gives 1 year and 1500 gives 4
// years.
INSTANTIATE_TEST_SUITE_P(Days, RemainingTimeText,
                         ::testing::Values(TextCase{-1, "Expirée"}, TextCase{0, "Aujourd'hui"},
                                           TextCase{1, "Demain"}, TextCase{2, "2j"}, TextCase{12, "12j"},
                                           TextCase{59, "1 mois"}, TextCase{60, "2 mois"},
                                           TextCase{364, "12 mois"}, TextCase{365, "1 an(s)"},
                                           TextCase{729, "1 an(s)"}, TextCase{1500, "4 an(s)"}),
                         [](const auto &info) {
                             // Generated test names may hold only letters, digits and underscores,
                             // so the sign of a negative value is spelled out instead of written
                             // as a minus sign.
                             return (info.param.value < 0 ? std::string("minus") : std::string("days")) +
                                    std::to_string(std::abs(info.param.value));
                         });

class DurationText : public ::testing::TestWithParam<TextCase> {};
TEST_P(DurationText, GivesTheFrenchForm)
{
    EXPECT_EQ(durationText(GetParam().value), QString::fromUtf8(GetParam().text));
}
// Month counts split into years and leftover months. 13 is one year and one month, while exact
// multiples of 12, such as 24 and 1200, drop the month part.
INSTANTIATE_TEST_SUITE_P(Months, DurationText,
                         ::testing::Values(TextCase{0, "0 mois"}, TextCase{6, "6 mois"},
                                           TextCase{11, "11 mois"}, TextCase{12, "1 an(s)"},
                                           TextCase{13, "1 an(s) 1 mois"}, TextCase{18, "1 an(s) 6 mois"},
                                           TextCase{24, "2 an(s)"}, TextCase{1200, "100 an(s)"}),
                         [](const auto &info) { return "months" + std::to_string(info.param.value); });

// A negative secondsAfterPurchase places the moment before purchase; progress is the expected
// fraction of the period elapsed.
struct ProgressCase {
    const char *label;
    int months;
    qint64 secondsAfterPurchase;
    double progress;
};
class WarrantyProgress : public ::testing::TestWithParam<ProgressCase> {};

// The isnan check matters most for the zero-month cases, where the period has no length and a
// plain elapsed-over-total ratio would be undefined. Those cases expect 1.0 from the purchase
// moment on and 0.0 before it.
TEST_P(WarrantyProgress, StaysWithinZeroAndOne)
{
    const QDateTime purchase = parisTime(2024, 3, 1, 10);
    const auto w = boughtAt(purchase, GetParam().months);
    const double p = w->progress(Moment(purchase.addSecs(GetParam().secondsAfterPurchase), paris()));
    EXPECT_FALSE(std::isnan(p));
    EXPECT_DOUBLE_EQ(p, GetParam().progress);
}

// The 12-month period from 1 March 2024 to 1 March 2025 spans 365 days, so 73 days in gives 0.2.
// Moments before purchase are held at 0.0 and moments after expiry at 1.0.
INSTANTIATE_TEST_SUITE_P(Periods, WarrantyProgress,
                         ::testing::Values(ProgressCase{"PurchaseDay", 12, 2 * kHour, 0.0},
                                           ProgressCase{"AFifthOfTheWay", 12, 73 * kDay, 0.2},
                                           ProgressCase{"AfterExpiry", 12, 400 * kDay, 1.0},
                                           ProgressCase{"PurchaseInTheFuture", 12, -3 * kDay, 0.0},
                                           ProgressCase{"ZeroMonthsAtPurchaseMoment", 0, 0, 1.0},
                                           ProgressCase{"ZeroMonthsHoursLater", 0, 5 * kHour, 1.0},
                                           ProgressCase{"ZeroMonthsAnHourBefore", 0, -kHour, 0.0},
                                           ProgressCase{"ZeroMonthsDaysBefore", 0, -2 * kDay, 0.0}),
                         [](const auto &info) { return std::string(info.param.label); });

// An unset custom name falls back to the custom category's own label, but a single blank counts as
// a name and is shown untouched. Once the category is no longer custom, the stored custom name is
// ignored.
TEST(WarrantyCategoryName, CustomShowsItsOwnNameWhenNotEmpty)
{
    Warranty w;
    w.setCategory(WarrantyCategory::custom);
    EXPECT_EQ(w.categoryDisplayName(), QString::fromUtf8("Personnalisée"));
    w.setCustomCategoryName(QString());
    EXPECT_EQ(w.categoryDisplayName(), QString::fromUtf8("Personnalisée"));
    w.setCustomCategoryName(QStringLiteral(" "));
    EXPECT_EQ(w.categoryDisplayName(), QStringLiteral(" "));
    w.setCategory(WarrantyCategory::tv);
    EXPECT_EQ(w.categoryDisplayName(), QString::fromUtf8("TV / Écran"));
}

// Construction with a clock uses its reading for both the purchase moment and the creation moment,
// and leaves the optional text and image fields empty.
TEST(WarrantyCreation, StartsFromTheInitialValues)
{
    const FixedClock clock(parisTime(2024, 5, 2, 8), paris());
    const Warranty w(clock);
    EXPECT_EQ(w.name(), QString());
    EXPECT_EQ(w.category(), WarrantyCategory::other);
    EXPECT_EQ(w.purchaseDate(), clock.now());
    EXPECT_EQ(w.warrantyMonths(), 24);
    EXPECT_EQ(w.price(), 0.0);
    EXPECT_FALSE(w.brand() || w.productReference() || w.customCategoryName());
    EXPECT_FALSE(w.receiptImageData() || w.productImageData());
    EXPECT_EQ(w.createdAt(), clock.now());
    EXPECT_FALSE(w.id().isNull());
}

TEST(WarrantyCreation, TakesTheGivenFieldsAndTwoReadingsOfTheClock)
{
    // The ticking clock moves one hour per reading, so the one-hour gap between createdAt and
    // updatedAt shows that create reads it twice.
    const TickingClock clock(parisTime(2024, 5, 2, 8));
    const auto w = Warranty::create({.name = QStringLiteral("Lave-linge"),
                                     .category = WarrantyCategory::appliance,
                                     .purchaseDate = parisTime(2024, 4, 1),
                                     .warrantyMonths = 36,
                                     .store = QStringLiteral("Darty"),
                                     .price = 499.9,
                                     .notes = QStringLiteral("note"),
                                     .brand = QStringLiteral("Bosch")},
                                    clock);
    EXPECT_EQ(w->name(), QStringLiteral("Lave-linge"));
    EXPECT_EQ(w->warrantyMonths(), 36);
    EXPECT_EQ(w->brand(), QStringLiteral("Bosch"));
    EXPECT_EQ(w->createdAt().secsTo(w->updatedAt()), 3600);
    EXPECT_FALSE(w->receiptImageData().has_value());
    // The text form is upper case and 36 characters long, the length of a UUID written with
    // hyphens and no braces. A second record made from the same clock gets a different id.
    const QString id = w->idString();
    EXPECT_EQ(id, id.toUpper());
    EXPECT_EQ(id.size(), 36);
    EXPECT_NE(id, Warranty::create({.warrantyMonths = 0}, clock)->idString());
}

class WarrantyIdText : public ::testing::TestWithParam<const char *> {};

// Each input is lower case, so comparing the result with the upper-cased input checks both the
// case and that no braces are added.
TEST_P(WarrantyIdText, IsTheUuidInUpperCaseWithoutBraces)
{
    Warranty w;
    w.setId(QUuid::fromString(QLatin1String(GetParam())));
    EXPECT_EQ(w.idString(), QString::fromLatin1(GetParam()).toUpper());
}

INSTANTIATE_TEST_SUITE_P(Ids, WarrantyIdText,
                         ::testing::Values("00000000-0000-0000-0000-000000000000",
                                           "ffffffff-ffff-ffff-ffff-ffffffffffff",
                                           "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d",
                                           "a0b1c2d3-e4f5-a6b7-c8d9-e0f1a2b3c4d5",
                                           "12345678-9abc-def0-1234-56789abcdef0"));

TEST(WarrantyDaysRemaining, CountsPurchasesBefore1970)
{
    // Expiry is 10 April 1965 at 10:00. From 23 hours before it the count is still 0, and from 2
    // days and an hour before it the count is 2, so truncation holds before the Unix epoch too.
    const auto w = boughtAt(parisTime(1965, 3, 10, 10), 1);
    EXPECT_EQ(w->expirationDate(paris()), parisTime(1965, 4, 10, 10));
    EXPECT_EQ(w->daysRemaining(Moment(parisTime(1965, 4, 9, 11), paris())), 0);
    EXPECT_EQ(w->daysRemaining(Moment(parisTime(1965, 4, 8, 9), paris())), 2);
}

TEST(WarrantyListFields, FollowTheDefaultLocaleEvenWhenTheNameKeyWasAskedFirst)
{
    // Saved so the process-wide default locale can be put back for the tests that run after this
    // one.
    const QLocale before;
    auto w = std::make_shared<Warranty>();
    w->setName(QStringLiteral("Öl-Radiator"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto german = w->listFields(paris());
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const QByteArray swedishKey = w->nameSortKey();
    const auto swedish = w->listFields(paris());
    // The locale is restored before any assertion, because a failing ASSERT returns from the test
    // and would otherwise leave the Swedish locale in place.
    QLocale::setDefault(before);

    // Guards the premise: if both locales gave the same key for this name, the checks below could
    // not tell a stale key from a fresh one.
    ASSERT_NE(german->nameSortKey, swedishKey);
    EXPECT_NE(swedish, german);
    // Matching the key asked for directly under Swedish shows that listFields does not reuse the
    // key it produced under German.
    EXPECT_EQ(swedish->nameSortKey, swedishKey);
}
