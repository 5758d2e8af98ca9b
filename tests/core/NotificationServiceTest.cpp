/*
 * Checks how NotificationService turns warranties into expiry reminders, using a fixed clock and a
 * fake notification centre. Rescheduling must remove every pending request, then add one per
 * warranty whose reminder moment is still ahead. That moment is the lead days before expiry, at
 * the purchase's time of day. reminderRequest builds one such request. asShownAt rewrites a due
 * request's body for the moment it is actually shown. Parameter tables cover lead times, late
 * display across days and clock changes, and a generated library in several zones.
 */
#include "TestClocks.h"
#include "support/FakeNotificationCenter.h"

#include "core/NotificationService.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Now: 10 March 2026, 09:00 in Paris.
const FixedClock kClock(parisTime(2026, 3, 10, 9, 0), paris());

// Created with kClock, so every warranty here is judged against 10 March 2026, 09:00.
WarrantyPtr bought(const QString &name, const QDateTime &purchase, int months = 24)
{
    return Warranty::create(
        {.name = name, .category = WarrantyCategory::tv, .purchaseDate = purchase, .warrantyMonths = months},
        kClock);
}

// A warranty expiring `days` from now, bought at 14:37.
WarrantyPtr expiringIn(int days, const QString &name = QStringLiteral("TV"))
{
    // Bought twelve months before 14:37 on the day `days` ahead, so it expires that many days from
    // kClock's day. For days 45, the purchase is 24 April 2025 14:37 and the expiry 24 April 2026
    // 14:37.
    return bought(name, parisTime(2026, 3, 10, 14, 37).addDays(days).addMonths(-12), 12);
}

class Reminders : public ::testing::Test {
protected:
    void reschedule(const WarrantyList &list, int daysBefore)
    {
        // The fake centre and the fixed clock are passed explicitly, so the result depends on
        // neither the real date nor a global centre.
        NotificationService::rescheduleAllNotifications(list, daysBefore, &m_center, kClock);
    }

    // Its calls, pending and keptIfDue members are what the tests read back after each reschedule.
    FakeNotificationCenter m_center;
};

TEST_F(Reminders, EmptyListRemovesEverythingAndAddsNothing)
{
    NotificationRequest old;
    old.identifier = QStringLiteral("old");
    m_center.pending.append(old);
    reschedule({}, 30);
    // A single removeAll and no addition: clearing happens even when there is nothing to schedule.
    EXPECT_EQ(m_center.calls, QStringList{"removeAll"});
    EXPECT_TRUE(m_center.pending.isEmpty());
}

TEST_F(Reminders, FiresTheLeadTimeBeforeExpiryAtThePurchaseMinute)
{
    const auto warranty = expiringIn(45);
    reschedule({warranty}, 30);
    ASSERT_EQ(m_center.pending.size(), 1);
    const NotificationRequest &r = m_center.pending.first();
    // Expiry on 24 April 2026 minus 30 days gives 25 March.
    EXPECT_EQ(r.fireDate, QDate(2026, 3, 25));
    // The time of day comes from the purchase, 14:37, not from the clock's 09:00.
    EXPECT_EQ(r.fireTime, QTime(14, 37));
    EXPECT_FALSE(r.repeats);
    EXPECT_EQ(r.identifier, QStringLiteral("warranty-expiration-") + warranty->idString());
    // Upper-casing the identifier and restoring the prefix must give it back unchanged, so the id
    // part contains no lower-case letters.
    EXPECT_EQ(r.identifier, r.identifier.toUpper().replace(QStringLiteral("WARRANTY-EXPIRATION-"),
                                                           QStringLiteral("warranty-expiration-")));
    EXPECT_EQ(r.userInfo, (QVariantMap{{"warrantyId", warranty->idString()}}));
    // 31 UTF-8 bytes: the warning sign and the variation selector take 3 bytes each, the ô takes 2
    // and the other 23 characters take 1 each.
    EXPECT_EQ(r.title.toUtf8().size(), 31);
    EXPECT_EQ(r.title, QString::fromUtf8("\u26A0\uFE0F Garantie expire bientôt"));
}

struct LeadCase {
    const char *label;
    int expiresInDays;
    int daysBefore;
    bool reminded;
};
class ReminderMoment : public Reminders, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(ReminderMoment, OnlyAMomentStillAheadIsReminded)
{
    reschedule({expiringIn(GetParam().expiresInDays)}, GetParam().daysBefore);
    // InsideTheLeadTime: an expiry in 10 days with a 30-day lead puts the moment 20 days in the
    // past, so nothing is added. ExpiresToday with lead 0 fires at 14:37 today, still after 09:00.
    EXPECT_EQ(m_center.pending.size(), GetParam().reminded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Leads, ReminderMoment,
                         ::testing::Values(LeadCase{"WellAhead", 45, 30, true},
                                           LeadCase{"InsideTheLeadTime", 10, 30, false},
                                           LeadCase{"ExpiresToday", 0, 0, true},
                                           LeadCase{"Expired", -1, 0, false},
                                           LeadCase{"LeadOfSeven", 8, 7, true}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(Reminders, TwentyFourMonthsFromAPurchaseAt1437WithSevenDaysLead)
{
    // A purchase on 20 June 2025 plus 24 months ends 20 June 2027. Seven days earlier is 13 June,
    // at the purchase's 14:37.
    reschedule({bought(QStringLiteral("Frigo"), parisTime(2025, 6, 20, 14, 37))}, 7);
    ASSERT_EQ(m_center.pending.size(), 1);
    EXPECT_EQ(m_center.pending.first().fireDate, QDate(2027, 6, 13));
    EXPECT_EQ(m_center.pending.first().fireTime, QTime(14, 37));
}

TEST_F(Reminders, BodyNamesTheProductAndTheLeadTimeNotTheDaysLeft)
{
    reschedule({expiringIn(100, QStringLiteral("Lave-linge"))}, 14);
    ASSERT_EQ(m_center.pending.size(), 1);
    // 14 is the lead passed in, although the warranty still has 100 days left.
    EXPECT_EQ(m_center.pending.first().body,
              QStringLiteral("La garantie de votre Lave-linge expire dans 14 jours."));
}

TEST_F(Reminders, ADueReminderStaysWhileItsWarrantyIsKept)
{
    const WarrantyList list{expiringIn(100), expiringIn(5), expiringIn(-3)};
    reschedule(list, 30);
    QSet<QString> all;
    for (const WarrantyPtr &warranty : list)
        all.insert(NotificationService::identifier(*warranty));
    // All three identifiers are kept if due, including those of the warranty inside its lead time
    // and the expired one, neither of which gets a new request.
    EXPECT_EQ(m_center.keptIfDue, all);
}

// A reminder shown on its day or later, as the window's delivery every 30 s and the timer's
// catch-up run after the computer was off show it: on its day it says the lead time it was set
// for, on a later day the days then left, counted as the warranty's card counts them.
struct ShownCase {
    const char *label;
    QDateTime purchase; // of a 12-month warranty, reminded 30 days before its end
    QDate fireDate;
    QDateTime shownAt;
    const char *body; // none: not shown
    // Set for rows shown after the fire date, where the body counts the days left instead of
    // restating the lead.
    bool onALaterDay;
};

class ReminderShown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ReminderShown, SaysTheLeadTimeOnItsDayAndTheDaysLeftLater)
{
    const ShownCase &c = GetParam();
    // A clock one day after purchase, so the request is built while its reminder is still about
    // eleven months ahead.
    const FixedClock before(c.purchase.addDays(1), paris());
    const auto warranty = Warranty::create({.name = QStringLiteral("TV"),
                                            .category = WarrantyCategory::tv,
                                            .purchaseDate = c.purchase,
                                            .warrantyMonths = 12},
                                           before);
    const auto request = NotificationService::reminderRequest(*warranty, 30, Moment::of(before));
    ASSERT_TRUE(request);
    ASSERT_EQ(request->fireDate, c.fireDate);
    const auto shown = NotificationService::asShownAt(*request, c.shownAt, paris());
    if (!c.body) {
        // gtest only evaluates the streamed body when the expectation fails, which is exactly when
        // shown holds a value.
        EXPECT_FALSE(shown) << shown->body.toStdString();
        return;
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->body, QString::fromUtf8(c.body));
    // Later, the warranty's card at that moment counts the same days.
    const int cardDays = warranty->daysRemaining(Moment(c.shownAt, paris()));
    // Only from two days left does the body use the " N jours." form; one day and zero days read
    // demain and aujourd'hui.
    if (c.onALaterDay && cardDays >= 2) {
        EXPECT_TRUE(shown->body.contains(QStringLiteral(" %1 jours.").arg(cardDays))) << cardDays;
    }
    // Rewriting touches only the body, so identifier and title must match the original request.
    EXPECT_EQ(shown->identifier, request->identifier);
    EXPECT_EQ(shown->title, request->title);
}

// Due on 10 March 2026 at 14:37 for a warranty ending on 9 April at 14:37.
const QDateTime kTvPurchase = parisTime(2025, 4, 9, 14, 37);
const QDate kTvDay(2026, 3, 10);

// Every row but the last four uses the same warranty and fire date; only the display moment moves,
// from the fire minute to past the end.
INSTANTIATE_TEST_SUITE_P(
    Days, ReminderShown,
    ::testing::Values(
        ShownCase{"OnItsMinute", kTvPurchase, kTvDay, parisTime(2026, 3, 10, 14, 37),
                  "La garantie de votre TV expire dans 30 jours.", false},
        ShownCase{"AMinuteLater", kTvPurchase, kTvDay, parisTime(2026, 3, 10, 14, 38),
                  "La garantie de votre TV expire dans 30 jours.", false},
        ShownCase{"HoursLaterOnItsDay", kTvPurchase, kTvDay, parisTime(2026, 3, 10, 23, 59),
                  "La garantie de votre TV expire dans 30 jours.", false},
        ShownCase{"TheNextMorning", kTvPurchase, kTvDay, parisTime(2026, 3, 11, 8, 0),
                  "La garantie de votre TV expire dans 29 jours.", true},
        ShownCase{"SixteenDaysLate", kTvPurchase, kTvDay, parisTime(2026, 3, 26, 10, 0),
                  "La garantie de votre TV expire dans 14 jours.", true},
        // Three calendar days ahead, but less than three whole days: the card says 2 as well.
        ShownCase{"ThreeEveningsBefore", kTvPurchase, kTvDay, parisTime(2026, 4, 6, 20, 0),
                  "La garantie de votre TV expire dans 2 jours.", true},
        ShownCase{"TheMorningBefore", kTvPurchase, kTvDay, parisTime(2026, 4, 8, 9, 0),
                  "La garantie de votre TV expire demain.", true},
        ShownCase{"TheEveningBefore", kTvPurchase, kTvDay, parisTime(2026, 4, 8, 20, 0),
                  "La garantie de votre TV expire aujourd'hui.", true},
        ShownCase{"OnTheLastMorning", kTvPurchase, kTvDay, parisTime(2026, 4, 9, 9, 0),
                  "La garantie de votre TV expire aujourd'hui.", true},
        ShownCase{"AtTheEnd", kTvPurchase, kTvDay, parisTime(2026, 4, 9, 14, 37), nullptr, true},
        ShownCase{"WeeksAfterTheEnd", kTvPurchase, kTvDay, parisTime(2026, 5, 1, 9, 0), nullptr, true},
        // Paris moves its clocks forward on 29 March 2026 and back on 25 October 2026.
        ShownCase{"OnTheDayClocksGoForward", parisTime(2025, 4, 28, 14, 37), QDate(2026, 3, 29),
                  parisTime(2026, 3, 29, 14, 38), "La garantie de votre TV expire dans 30 jours.", false},
        ShownCase{"TheNightClocksGoForward", parisTime(2025, 4, 27, 23, 30), QDate(2026, 3, 28),
                  parisTime(2026, 3, 29, 3, 30), "La garantie de votre TV expire dans 29 jours.", true},
        ShownCase{"InTheHourClocksGoBack", parisTime(2025, 11, 24, 2, 30), QDate(2026, 10, 25),
                  parisTime(2026, 10, 25, 2, 45), "La garantie de votre TV expire dans 30 jours.", false},
        ShownCase{"TheEveningClocksGoBack", parisTime(2025, 11, 24, 9, 0), QDate(2026, 10, 25),
                  parisTime(2026, 10, 25, 23, 0), "La garantie de votre TV expire dans 30 jours.", false}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(ReminderShownWithoutItsEnd, IsShownAsWritten)
{
    NotificationRequest written;
    written.identifier = QStringLiteral("warranty-expiration-A");
    written.body = QStringLiteral("La garantie de votre TV expire dans 30 jours.");
    written.fireDate = QDate(2026, 1, 1);
    written.fireTime = QTime(9, 0);
    // Built by hand rather than from a warranty, this request is returned equal to itself even
    // though it is shown weeks after its fire date.
    EXPECT_EQ(NotificationService::asShownAt(written, parisTime(2026, 3, 1), paris()), written);
}

TEST_F(Reminders, SameNameStillGivesOneRequestPerWarranty)
{
    reschedule({expiringIn(100), expiringIn(200)}, 30);
    // Both warranties share the name TV, yet their identifiers differ because each one is built
    // from its own warranty's id.
    EXPECT_EQ(m_center.pendingIdentifiers().size(), 2);
    EXPECT_NE(m_center.pendingIdentifiers()[0], m_center.pendingIdentifiers()[1]);
}

TEST_F(Reminders, ReschedulingTwiceLeavesTheSameSet)
{
    const WarrantyList list{expiringIn(100), expiringIn(5), expiringIn(-3), expiringIn(300)};
    reschedule(list, 30);
    const auto once = m_center.pending;
    reschedule(list, 30);
    EXPECT_EQ(m_center.pending, once);
    // Of the four, only the 100-day and 300-day warranties are still ahead of their 30-day lead,
    // hence two requests.
    EXPECT_EQ(once.size(), 2);
}

TEST_F(Reminders, NoCentreGivenUsesTheCurrentOne)
{
    NotificationCenterProtocol::setCurrent(&m_center);
    // With a null centre, the current one set just above is used. Its two calls are the removal
    // and the one warranty's addition.
    NotificationService::rescheduleAllNotifications({expiringIn(100)}, 30, nullptr, kClock);
    // Reset at once, so no later test finds the current centre pointing at this fixture's fake,
    // which is destroyed with the test.
    NotificationCenterProtocol::setCurrent(nullptr);
    EXPECT_EQ(m_center.calls.size(), 2);
}

// Reminders of a whole library, read once for all, against each warranty's own reminder worked
// out with the zone's date arithmetic: the same moments, also across offset changes and their gaps.
struct ZoneCase {
    const char *zone;
    int daysBefore;
};

class WholeLibraryReminders : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(WholeLibraryReminders, AreTheRemindersOfEachWarrantyOneByOne)
{
    // Zones are looked up by IANA name. The ASSERT stops the run if the system's time-zone data
    // lacks one.
    const QTimeZone zone(GetParam().zone);
    ASSERT_TRUE(zone.isValid());
    // The day before Europe's spring change, so reminders near now and near a change both occur.
    const Moment moment(QDateTime(QDate(2026, 3, 28), QTime(9, 0), zone), zone);
    WarrantyList library;
    const QDateTime first(QDate(2023, 1, 1), QTime(0, 0), zone);
    // Cycled by index, so neighbouring purchases get different terms and expiries spread further.
    const int months[] = {1, 6, 12, 24, 36};
    // Purchases every 13 h 17 min over three years, then at 02:30 on every day of one year: expiries
    // and reminders fall at every hour, on change days and in the hour a change skips.
    for (int i = 0; i < 2000; ++i)
        library.append(bought(QStringLiteral("P%1").arg(i), first.addSecs(qint64(i) * (13 * 3600 + 17 * 60)),
                              months[i % 5]));
    // The second loop starts a purchase at 02:30:15 on each day of 2025. In zones that jump at
    // 02:00, such as Paris on 30 March 2025, that time falls inside the skipped hour.
    for (int day = 0; day < 366; ++day)
        library.append(bought(QStringLiteral("N%1").arg(day),
                              QDateTime(QDate(2025, 1, 1).addDays(day), QTime(2, 30, 15), zone),
                              months[day % 5]));
    QList<NotificationRequest> oneByOne;
    for (const WarrantyPtr &warranty : library) {
        // Warranties already past their end are left out before reminderRequest is asked, matching
        // what the batch call is expected to skip.
        if (warranty->daysRemaining(moment) < 0)
            continue;
        if (auto request = NotificationService::reminderRequest(*warranty, GetParam().daysBefore, moment))
            oneByOne.append(*request);
    }
    // Keeps the comparison meaningful: with only a handful of reminders ahead, matching lists
    // would prove little.
    ASSERT_GT(oneByOne.size(), 500);
    const auto all = NotificationService::reminderRequests(library, GetParam().daysBefore, moment);
    // The counts must match first, then each element in order, so the batch must keep the
    // library's order.
    ASSERT_EQ(all.size(), oneByOne.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i], oneByOne[i]) << qPrintable(all[i].identifier) << " " << qPrintable(all[i].body)
                                       << " " << qPrintable(oneByOne[i].fireDate.toString(Qt::ISODate)) << " "
                                       << qPrintable(oneByOne[i].fireTime.toString());
    }
}

// Lord Howe changes its clocks by half an hour, while Tokyo and UTC never change them, so several
// kinds of offset behaviour are covered.
INSTANTIATE_TEST_SUITE_P(Zones, WholeLibraryReminders,
                         ::testing::Values(ZoneCase{"Europe/Paris", 30}, ZoneCase{"Europe/Paris", 1},
                                           ZoneCase{"America/New_York", 7},
                                           ZoneCase{"Australia/Lord_Howe", 30}, ZoneCase{"Asia/Tokyo", 30},
                                           ZoneCase{"UTC", 14}));

} // namespace
