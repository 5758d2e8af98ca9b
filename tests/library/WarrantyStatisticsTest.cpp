/*
 * Builds `WarrantyStatistics` from items whose helpers each set a single field and leave the rest
 * at their defaults. It then checks the status thresholds, the average-duration wording, totals,
 * the index of the most expensive item, the three nearest expirations, and the status, category
 * and monthly summaries. Every set is read in the Paris time zone, so month entries are compared
 * as Paris midnights.
 */
#include "library/WarrantyStatistics.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace kestrova;

namespace {

const QTimeZone kParis("Europe/Paris");

WarrantyStatistics::Item withDays(qint64 days)
{
    WarrantyStatistics::Item item;
    item.daysRemaining = days;
    return item;
}

WarrantyStatistics::Item withMonths(int months)
{
    WarrantyStatistics::Item item;
    item.warrantyMonths = months;
    return item;
}

WarrantyStatistics::Item withPrice(double price)
{
    WarrantyStatistics::Item item;
    item.price = price;
    return item;
}

WarrantyStatistics::Item boughtOn(const QDate &day, double price)
{
    WarrantyStatistics::Item item;
    item.purchaseDay = day;
    item.price = price;
    return item;
}

WarrantyStatistics::Item ofCategory(WarrantyCategory category)
{
    WarrantyStatistics::Item item;
    item.category = category;
    return item;
}

WarrantyStatistics statsOf(QList<WarrantyStatistics::Item> items)
{
    return WarrantyStatistics(std::move(items), kParis);
}

} // namespace

// `active`, `soon` and `expired` are the expected size of each bucket for one item, so exactly one
// of them is 1. `accent` is the expected colour name for that day count.
struct StatusCase {
    const char *name;
    qint64 days;
    qint64 active, soon, expired;
    const char *accent;
};

class StatusBucket : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusBucket, CountsTheWarrantyInExactlyOneBucket)
{
    const auto &c = GetParam();
    const auto stats = statsOf({withDays(c.days)});
    EXPECT_EQ(stats.activeCount(), c.active);
    EXPECT_EQ(stats.expiringSoonCount(), c.soon);
    EXPECT_EQ(stats.expiredCount(), c.expired);
    EXPECT_EQ(Theme::name(WarrantyStatistics::accentColor(c.days)), QString::fromLatin1(c.accent));
    // An expired item never appears among the next expirations. A running one always does.
    EXPECT_EQ(stats.nextExpirations().size(), c.expired ? 0 : 1);
}

// The cases bound each bucket: -1 is expired, 0 and 30 are both ending soon, and 31 is already
// active.
INSTANTIATE_TEST_SUITE_P(Thresholds, StatusBucket,
                         ::testing::Values(StatusCase{"minus1", -1, 0, 0, 1, "StatusActive"},
                                           StatusCase{"zero", 0, 0, 1, 0, "StatusWarning"},
                                           StatusCase{"thirty", 30, 0, 1, 0, "StatusWarning"},
                                           StatusCase{"thirtyOne", 31, 1, 0, 0, "StatusActive"},
                                           StatusCase{"fortyFive", 45, 1, 0, 0, "StatusActive"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct AverageCase {
    const char *name;
    QList<int> months;
    const char *text;
};

class AverageDuration : public ::testing::TestWithParam<AverageCase> {};

TEST_P(AverageDuration, UsesTheCompactForm)
{
    QList<WarrantyStatistics::Item> items;
    for (int m : GetParam().months)
        items.append(withMonths(m));
    EXPECT_EQ(statsOf(items).averageDurationText(), QString::fromUtf8(GetParam().text));
}

// The average is shown whole: 11 and 12 average 11.5 and still show "11 mois", and 12, 12 and 13
// average about 12.3, which shows "1 an(s)". 18 and 24 average 21, which is 1 year and 9 months,
// so it gets the compact "1a 9m". An empty set shows a dash, not zero.
INSTANTIATE_TEST_SUITE_P(Months, AverageDuration,
                         ::testing::Values(AverageCase{"empty", {}, "—"}, AverageCase{"zero", {0}, "0 mois"},
                                           AverageCase{"elevenAndTwelve", {11, 12}, "11 mois"},
                                           AverageCase{"twelveTwelveThirteen", {12, 12, 13}, "1 an(s)"},
                                           AverageCase{"twentyFour", {24}, "2 an(s)"},
                                           AverageCase{"eighteenAndTwentyFour", {18, 24}, "1a 9m"},
                                           AverageCase{"thirty", {30}, "2a 6m"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WarrantyStatistics, EmptyListGivesZerosAndNothing)
{
    const auto stats = statsOf({});
    EXPECT_EQ(stats.count(), 0);
    EXPECT_EQ(stats.totalValue(), 0.0);
    EXPECT_FALSE(stats.mostExpensive().has_value());
    EXPECT_TRUE(stats.nextExpirations().isEmpty());
    EXPECT_TRUE(stats.statusData().isEmpty());
    EXPECT_TRUE(stats.categoryData().isEmpty());
    EXPECT_TRUE(stats.monthlyValues().isEmpty());
}

TEST(WarrantyStatistics, TotalAddsEveryPrice)
{
    EXPECT_DOUBLE_EQ(statsOf({withPrice(1299.0), withPrice(0.5), withPrice(20.25)}).totalValue(), 1319.75);
}

TEST(WarrantyStatistics, MostExpensiveKeepsTheEarliestOfATie)
{
    // The result is an index, not a price. Of the two 50s the first (index 1) wins, a larger 60
    // moves it to 3, and all-zero prices still give index 0.
    EXPECT_EQ(statsOf({withPrice(10), withPrice(50), withPrice(50)}).mostExpensive(), 1);
    EXPECT_EQ(statsOf({withPrice(10), withPrice(50), withPrice(50), withPrice(60)}).mostExpensive(), 3);
    EXPECT_EQ(statsOf({withPrice(0), withPrice(0)}).mostExpensive(), 0);
}

TEST(WarrantyStatistics, NextExpirationsAreTheThreeSoonestInStableOrder)
{
    const auto stats =
        statsOf({withDays(100), withDays(5), withDays(-3), withDays(40), withDays(5), withDays(0)});
    // Days at indices 0 to 5 are 100, 5, -3, 40, 5, 0. The expired -3 is left out and the rest
    // sort as 0 (index 5), 5 (index 1), 5 (index 4), so the equal 5s keep their list order.
    EXPECT_EQ(stats.nextExpirations(), (QList<qsizetype>{5, 1, 4}));
}

struct StatusDataCase {
    const char *name;
    QList<qint64> days;
    QStringList labels;
};

class StatusData : public ::testing::TestWithParam<StatusDataCase> {};

TEST_P(StatusData, DropsEmptyStatusesAndKeepsTheFixedOrder)
{
    QList<WarrantyStatistics::Item> items;
    for (qint64 d : GetParam().days)
        items.append(withDays(d));
    QStringList labels;
    // Each entry becomes "status count colour", so label, count and colour are checked together.
    for (const auto &entry : statsOf(items).statusData())
        labels.append(
            QStringLiteral("%1 %2 %3").arg(entry.status).arg(entry.count).arg(Theme::name(entry.color)));
    EXPECT_EQ(labels, GetParam().labels);
}

// The order is always Actives, Bientôt, Expirées, whatever order the days come in. A status with
// no items has no entry at all.
INSTANTIATE_TEST_SUITE_P(
    Mixes, StatusData,
    ::testing::Values(
        StatusDataCase{
            "activeAndSoon", {10, 200, 300}, {"Actives 2 StatusActive", "Bientôt 1 StatusWarning"}},
        StatusDataCase{"onlyExpired", {-1, -400}, {"Expirées 2 StatusExpired"}},
        StatusDataCase{"all",
                       {-1, 0, 31},
                       {"Actives 1 StatusActive", "Bientôt 1 StatusWarning", "Expirées 1 StatusExpired"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WarrantyStatistics, CategoriesAreCountedLargestFirstWithDeclarationOrderOnTies)
{
    using C = WarrantyCategory;
    const auto stats =
        statsOf({ofCategory(C::custom), ofCategory(C::tv), ofCategory(C::phone), ofCategory(C::phone),
                 ofCategory(C::phone), ofCategory(C::custom), ofCategory(C::audio)});
    // Phone has 3 and custom has 2. Tv and audio tie at 1 and keep the enum's declaration order.
    const QList<CategoryEntry> expected{
        {C::phone, QStringLiteral("Téléphone"), 3},
        {C::custom, QStringLiteral("Personnalisée"), 2},
        {C::tv, QStringLiteral("TV / Écran"), 1},
        {C::audio, QStringLiteral("Audio"), 1},
    };
    EXPECT_EQ(stats.categoryData(), expected);
}

TEST(WarrantyStatistics, PurchasesOfOneMonthShareOneEntryAtItsFirstInstant)
{
    // The 31st and the 1st of January fall in one month. Their 20 and 5 add up to 25, stamped at 1
    // January, 00:00 in Paris.
    const auto months =
        statsOf({boughtOn(QDate(2024, 1, 31), 20), boughtOn(QDate(2024, 1, 1), 5)}).monthlyValues();
    ASSERT_EQ(months.size(), 1);
    EXPECT_EQ(months[0].month, QDateTime(QDate(2024, 1, 1), QTime(0, 0), kParis));
    EXPECT_DOUBLE_EQ(months[0].value, 25.0);
}

TEST(WarrantyStatistics, PurchasesOfUnknownDayAreLeftOutOfTheMonthsOnly)
{
    // The item with an invalid date (7) is left out of the months but still counted in the total
    // of 12.
    const auto stats = statsOf({boughtOn(QDate(), 7), boughtOn(QDate(2024, 3, 9), 5)});
    ASSERT_EQ(stats.monthlyValues().size(), 1);
    EXPECT_DOUBLE_EQ(stats.monthlyValues()[0].value, 5.0);
    EXPECT_DOUBLE_EQ(stats.totalValue(), 12.0);
}

TEST(WarrantyStatistics, KeepsTheTwelveLatestMonthsWithPurchasesOldestFirst)
{
    QList<WarrantyStatistics::Item> items;
    // 14 months spread over years, given newest first like the main window's list, one priced 0.
    for (int i = 13; i >= 0; --i)
        items.append(boughtOn(QDate(2020 + i / 4, 1 + (i * 5) % 12, 15), i == 13 ? 0.0 : 10.0 * i));
    const auto months = statsOf(items).monthlyValues();
    ASSERT_EQ(months.size(), 12);
    EXPECT_TRUE(std::is_sorted(months.cbegin(), months.cend(),
                               [](const MonthEntry &a, const MonthEntry &b) { return a.month < b.month; }));
    EXPECT_EQ(months.first().month.date(), QDate(2020, 6, 1)); // i = 1
    EXPECT_EQ(months.last().month.date(), QDate(2023, 6, 1));  // i = 13
    EXPECT_DOUBLE_EQ(months.last().value, 0.0);
}
