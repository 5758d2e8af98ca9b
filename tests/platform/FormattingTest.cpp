/*
 * Checks Formatting with an explicit locale and time zone: euro amounts in French with grouping
 * and two decimals, and dates in the locale's short, medium and long styles. The date is that of
 * the zone given, not that of the moment's own zone. Not-a-number still gives currency text, and
 * an invalid moment gives empty text.
 */
#include "platform/Formatting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrova {
namespace {

// The zone and locale are passed to each call, so results do not depend on the machine running the
// tests.
const QTimeZone kParis("Europe/Paris");
const QString kFrench = QStringLiteral("fr_FR");

// ICU writes a narrow no-break space between thousands and a no-break space before the sign.
TEST(FormattingCurrency, FrenchEurosWithGroupingAndTwoDecimals)
{
    EXPECT_EQ(Formatting::currency(1299.0, QStringLiteral("EUR"), kFrench),
              QString::fromUtf8("1\u202F299,00\u00A0€"));
    EXPECT_EQ(Formatting::currency(0.0, QStringLiteral("EUR"), kFrench), QString::fromUtf8("0,00\u00A0€"));
    // Rounding to two decimals carries into the units: 9.995 is expected as 10,00.
    EXPECT_EQ(Formatting::currency(9.995, QStringLiteral("EUR"), kFrench), QString::fromUtf8("10,00\u00A0€"));
}

TEST(FormattingCurrency, NotANumberStillGivesText)
{
    EXPECT_FALSE(Formatting::currency(std::nan(""), QStringLiteral("EUR"), kFrench).isEmpty());
}

struct DateCase {
    const char *name;
    Formatting::DateStyle style;
    const char *expected;
};

class FrenchDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(FrenchDate, FollowsTheLocaleStyle)
{
    // Built in the Paris zone itself, so no conversion moves the day.
    const QDateTime moment(QDate(2024, 1, 12), QTime(10, 30), kParis);
    EXPECT_EQ(Formatting::date(moment, GetParam().style, kParis, kFrench),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Styles, FrenchDate,
                         ::testing::Values(DateCase{"Short", Formatting::DateStyle::Short, "12/01/2024"},
                                           DateCase{"Medium", Formatting::DateStyle::Medium, "12 janv. 2024"},
                                           DateCase{"Long", Formatting::DateStyle::Long, "12 janvier 2024"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Late evening UTC is already the next day in Paris: the date is that of the given zone.
TEST(FormattingDate, UsesTheGivenTimeZone)
{
    // 23:30 UTC on 2 March is 00:30 on 3 March in Paris, one hour ahead in winter.
    const QDateTime utc(QDate(2025, 3, 2), QTime(23, 30), QTimeZone::utc());
    EXPECT_EQ(Formatting::date(utc, Formatting::DateStyle::Medium, kParis, kFrench),
              QString::fromUtf8("3 mars 2025"));
}

TEST(FormattingDate, InvalidMomentGivesEmptyText)
{
    EXPECT_TRUE(Formatting::date(QDateTime(), Formatting::DateStyle::Medium, kParis, kFrench).isEmpty());
}

} // namespace
} // namespace kestrova
