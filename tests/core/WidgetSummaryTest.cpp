/*
 * Tests how a warranty list is reduced to the widget summary against one fixed Paris clock. It
 * also tests the stable days-remaining sort and the nextToExpire selection, and WidgetPublisher,
 * which saves the summary to the suite file and asks the widget center to reload. expiringIn
 * builds warranties whose 24-month term ends a chosen number of days after the clock, and
 * summarize uses that same moment. The publisher tests check that a failed save is reported while
 * a reload is still requested, and that the written file gets mode 0600.
 */
#include "TestClocks.h"
#include "support/FakeWidgetCenter.h"

#include "core/WarrantySorting.h"
#include "core/WarrantyWidgetData.h"
#include "core/WidgetPublisher.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Every warranty and summary here is measured against this one fixed instant, so day counts do not
// depend on when the tests run.
const FixedClock kClock(parisTime(2026, 3, 10, 9, 0), paris());

// Expires `days` from now; bought `daysAgo` days before now so the query order can be set.
WarrantyPtr expiringIn(int days, const QString &name = QStringLiteral("TV"),
                       WarrantyCategory category = WarrantyCategory::tv)
{
    // The purchase date is `days` after the clock's day at 10:00, moved back 24 months, so the
    // 24-month term ends `days` days ahead; for 0 the expiry is an hour after the clock and counts
    // as expiring today.
    return Warranty::create({.name = name,
                             .category = category,
                             .purchaseDate = parisTime(2026, 3, 10, 10, 0).addDays(days).addMonths(-24),
                             .warrantyMonths = 24},
                            kClock);
}

WarrantyWidgetData summarize(const WarrantyList &list)
{
    return WarrantyWidgetData::summarize(list, Moment::of(kClock));
}

QStringList names(const WarrantyWidgetData &data)
{
    QStringList all;
    for (const auto &item : data.nextExpiring)
        all << item.name;
    return all;
}

TEST(WidgetSummary, TwentyNineRunningOfFiftyGiveFiftySeven)
{
    WarrantyList list;
    // The first 29 expire 100 days ahead and the other 21 expired 5 days ago.
    for (int i = 0; i < 50; ++i)
        list << expiringIn(i < 29 ? 100 : -5);
    const auto data = summarize(list);
    EXPECT_EQ(data.total, 50);
    EXPECT_EQ(data.active, 29);
    EXPECT_EQ(data.expired, 21);
    EXPECT_EQ(data.healthPercentage, 57);
}

TEST(WidgetSummary, TodayIsExpiringSoonAndThirtyOneDaysActive)
{
    // 31 days ahead is counted active and 0 days is counted expiring soon, so these two pin both
    // edges of the expiring-soon window.
    const auto data = summarize({expiringIn(31, QStringLiteral("Montre"), WarrantyCategory::watch),
                                 expiringIn(0, QStringLiteral("Frigo"), WarrantyCategory::appliance)});
    ASSERT_EQ(data.nextExpiring.size(), 2);
    // The 0-day item comes first and carries the appliance icon name and the raw status string.
    EXPECT_EQ(data.nextExpiring[0],
              (WidgetWarrantyItem{QStringLiteral("Frigo"), 0, iconName(WarrantyCategory::appliance),
                                  QStringLiteral("expiringSoon")}));
    EXPECT_EQ(data.nextExpiring[1].statusRawValue, QStringLiteral("active"));
    EXPECT_EQ(data.expiringSoon, 1);
    EXPECT_EQ(data.active, 1);
}

TEST(WidgetSummary, ListsTheThreeFewestDaysNeverExpiredAndKeepsQueryOrderOnTies)
{
    // The expired one is left out. Newer and Older tie at 10 days and keep list order, then A
    // follows at 50, and Far at 90 falls past the three-item limit.
    const auto data =
        summarize({expiringIn(50, QStringLiteral("A")), expiringIn(-2, QStringLiteral("Expired")),
                   expiringIn(10, QStringLiteral("Newer")), expiringIn(10, QStringLiteral("Older")),
                   expiringIn(90, QStringLiteral("Far"))});
    EXPECT_EQ(names(data), (QStringList{"Newer", "Older", "A"}));
}

TEST(WidgetSummary, SortByDaysRemainingIsStable)
{
    WarrantyList list{expiringIn(5, QStringLiteral("b")), expiringIn(1, QStringLiteral("a")),
                      expiringIn(5, QStringLiteral("c")), expiringIn(-2, QStringLiteral("z"))};
    // The sort works in place. Expired warranties have negative days, so z comes first, and the
    // tied b and c keep their order.
    sortByDaysRemaining(list, Moment::of(kClock));
    QStringList order;
    for (const auto &w : list)
        order << w->name();
    EXPECT_EQ(order, (QStringList{"z", "a", "b", "c"}));
}

// Many ties and expired ones: the next to expire are what a stable sort of the others starts with.
TEST(WidgetSummary, NextToExpireIsTheStartOfTheStableSortOfTheOnesNotExpired)
{
    // With a fixed seed, every run draws the same 300 rounds.
    std::mt19937 random(21);
    for (int round = 0; round < 300; ++round) {
        // Lists of 0 to 40 entries with days from -4 to 6 give many ties and many negatives.
        QList<qint64> days(std::uniform_int_distribution<int>(0, 40)(random));
        for (qint64 &d : days)
            d = std::uniform_int_distribution<int>(-4, 6)(random);
        // The reference is the indices of non-negative entries, stable-sorted by days, so ties
        // keep index order.
        QList<qsizetype> sorted;
        for (qsizetype i = 0; i < days.size(); ++i)
            if (days[i] >= 0)
                sorted.append(i);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](qsizetype a, qsizetype b) { return days[a] < days[b]; });
        // Counts 0, 1, 3 and 7 cover an empty result, a single item, and lists shorter than the
        // count, where mid returns what there is.
        for (const qsizetype count : {0, 1, 3, 7}) {
            // nextToExpire sees only a size, a count and a days-by-index function, and returns
            // indices.
            EXPECT_EQ(nextToExpire(days.size(), count, [&](qsizetype i) { return days[i]; }),
                      sorted.mid(0, count))
                << "round " << round << ", " << count;
        }
    }
}

TEST(WidgetPublisher, NoWarrantiesStillSavesZerosAndReloads)
{
    QTemporaryDir dir;
    const QString suite = dir.filePath(QStringLiteral("group.com.kestrova.shared.conf"));
    // A nonzero summary is saved first, so the test can see that the publisher replaced it with
    // zeros.
    ASSERT_TRUE(test::succeeded(WarrantyWidgetData{7, 7, 0, 0, 100, {}}.saveToAppGroup(suite)));
    FakeWidgetCenter center;
    WidgetPublisher publisher(center, suite, kClock);
    // An empty list still publishes and succeeds.
    EXPECT_TRUE(test::succeeded(publisher.updateWidgetData({})));
    EXPECT_EQ(WarrantyWidgetData::loadFromAppGroup(suite), WarrantyWidgetData::emptyWidgetData());
    EXPECT_EQ(center.reloads, 1);
}

// A summary that cannot be written is said; the readers are still asked to reload what stays.
TEST(WidgetPublisher, SaysWhyASummaryWasNotWritten)
{
    QTemporaryDir dir;
    const QString suite = dir.filePath(QStringLiteral("group.com.kestrova.shared.conf"));
    // A directory at the suite's path makes writing the file fail.
    ASSERT_TRUE(QDir().mkpath(suite));
    FakeWidgetCenter center;
    WidgetPublisher publisher(center, suite, kClock);
    const Result<> published = publisher.updateWidgetData({expiringIn(10)});
    ASSERT_FALSE(published.ok());
    // The reported description carries the cause: a folder already has that name.
    EXPECT_TRUE(published.error().description.contains(QString::fromUtf8("un dossier porte déjà ce nom")))
        << published.error().description.toStdString();
    // The reload is requested once even though the save failed.
    EXPECT_EQ(center.reloads, 1);
}

// The summary names the user's next warranties: nobody else may read it.
TEST(WidgetPublisher, SummaryFileIsReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    // The suite sits in a subfolder that does not exist yet, so the save has to create it.
    const QString suite = dir.filePath(QStringLiteral("shared/group.com.kestrova.shared.conf"));
    // The file is saved twice, so the mode is checked both for a new file and for one being
    // replaced.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(test::succeeded(summarize({expiringIn(10)}).saveToAppGroup(suite)));
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(suite).constData(), &status), 0);
        // Only the permission bits are compared: read and write for the owner, nothing for group
        // or others.
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(WarrantyWidgetData::loadFromAppGroup(suite).total, 1);
}

} // namespace
