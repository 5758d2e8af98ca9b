/*
 * Checks ReminderCoordinator, which follows a WarrantyRepository and Preferences to keep two
 * outputs in step: the pending reminders in a notification center, and the summary a
 * WidgetPublisher writes and reloads for a widget. Fake centers record calls, threads, pending
 * entries and permission requests. The work runs on a worker after the event loop turns, so each
 * step waits for isIdle before checking. A rewrite shows up as one removeAll followed by one add
 * per reminder, and saves made in a burst produce a single rewrite.
 */
#include "TestClocks.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakeWidgetCenter.h"

#include "core/NotificationService.h"
#include "core/ReminderCoordinator.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "core/WarrantyWidgetData.h"
#include "platform/Diagnostics.h"
#include "platform/Preferences.h"
#include "support/ReadGate.h"
#include "support/Succeeded.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// A fixed clock makes every day count exact, since expiries, fire dates and days remaining are all
// measured from it.
const FixedClock kClock(parisTime(2026, 3, 10, 9, 0), paris());

class Coordinator : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Enabling reminders at start can trigger a permission request; after settling, the fake
        // center is replaced with a fresh one, so each test starts with no calls and no requests.
        m_preferences.setNotificationsEnabled(m_enabledAtStart);
        settle();
        waitForReminders();
        m_center = FakeNotificationCenter();
    }

    // The purchase is placed twelve months plus expiresInDays before the clock's day, so a
    // 12-month warranty has expiresInDays left; for example, 100 gives 100 days remaining.
    static WarrantyPtr make(const QString &name, int expiresInDays)
    {
        return Warranty::create({.name = name,
                                 .category = WarrantyCategory::tv,
                                 .purchaseDate = parisTime(2025, 3, 10, 14, 37).addDays(expiresInDays),
                                 .warrantyMonths = 12},
                                kClock);
    }

    WarrantyPtr add(const QString &name, int expiresInDays)
    {
        auto w = make(name, expiresInDays);
        m_repository.insert(w);
        EXPECT_TRUE(test::succeeded(m_repository.save()));
        // Saving starts the rewrite; waiting for idle means the returned warranty's reminder and
        // summary are already written.
        waitForReminders();
        return w;
    }

    void saveEdit()
    {
        EXPECT_TRUE(test::succeeded(m_repository.save()));
        waitForReminders();
    }

    // Lets the permission answer arrive, and what it schedules be written.
    void settle()
    {
        QCoreApplication::processEvents();
        waitForReminders();
    }

    // The pending reminders are rewritten on a worker once the event loop turns.
    void waitForReminders()
    {
        // The event loop keeps turning while isIdle is polled, which lets the queued rewrite start
        // and report back.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_coordinator.isIdle(); }, 10000));
    }

    // Reads back what the publisher wrote to shared.conf, the same file it was built with.
    WarrantyWidgetData summary() const { return WarrantyWidgetData::loadFromAppGroup(suitePath()); }
    QString suitePath() const { return m_dir.filePath(QStringLiteral("shared.conf")); }

    // Read in SetUp, after the constructors; CoordinatorOff sets it in its own constructor, which
    // runs first.
    bool m_enabledAtStart = true;
    QTemporaryDir m_dir;
    Preferences m_preferences{m_dir.filePath(QStringLiteral("standard.conf"))};
    WarrantyRepository m_repository{WarrantyStore::openInMemory().value()};
    FakeNotificationCenter m_center;
    FakeWidgetCenter m_widgetCenter;
    WidgetPublisher m_publisher{m_widgetCenter, suitePath(), kClock};
    // Declared last, because it needs every member above it to exist already.
    ReminderCoordinator m_coordinator{m_repository, m_preferences, m_center, m_publisher, kClock};
};

TEST_F(Coordinator, AddingAWarrantyRewritesTheSummaryAndReschedules)
{
    const auto tv = add(QStringLiteral("TV"), 100);
    EXPECT_EQ(summary().total, 1);
    EXPECT_EQ(m_widgetCenter.reloads, 1);
    // A single add gives exactly one removeAll followed by one add, named by the warranty's
    // identifier.
    EXPECT_EQ(m_center.calls, (QStringList{"removeAll", "add " + NotificationService::identifier(*tv)}));
}

TEST_F(Coordinator, ABurstOfSavesIsWrittenOnceWithTheLatestSetAwayFromTheInterfaceThread)
{
    QStringList expected;
    // Five saves with no wait in between: a single removeAll proves they were merged into one
    // rewrite that holds the latest set.
    for (int i = 0; i < 5; ++i) {
        const auto w = make(QStringLiteral("Produit %1").arg(i), 100 + i);
        m_repository.insert(w);
        EXPECT_TRUE(test::succeeded(m_repository.save()));
        expected << NotificationService::identifier(*w);
    }
    waitForReminders();
    EXPECT_EQ(m_center.calls.count(QStringLiteral("removeAll")), 1) << m_center.calls.join(' ').toStdString();
    QStringList pending = m_center.pendingIdentifiers();
    // Both lists are sorted, so the comparison does not depend on the order in which reminders
    // were added.
    pending.sort();
    expected.sort();
    EXPECT_EQ(pending, expected);
    EXPECT_NE(m_center.removalThread, QThread::currentThread());
    // The summary too: written once, and not by the interface thread, which never waits for the disk.
    EXPECT_EQ(m_widgetCenter.reloads, 1);
    EXPECT_EQ(summary().total, 5);
    EXPECT_NE(m_widgetCenter.reloadThread, QThread::currentThread());
}

TEST_F(Coordinator, EditingNameAndDateRewritesTheReminderAndTheSummary)
{
    const auto tv = add(QStringLiteral("TV"), 100);
    tv->setName(QStringLiteral("Téléviseur"));
    // Moving the purchase 20 days later puts the expiry 100 + 20 = 120 days out; with the 30-day
    // lead, the reminder fires on day 120 − 30 = 90 and its body says 30.
    tv->setPurchaseDate(tv->purchaseDate().addDays(20));
    saveEdit();

    ASSERT_EQ(m_center.pending.size(), 1);
    EXPECT_EQ(m_center.pending.first().body, NotificationService::body(QString::fromUtf8("Téléviseur"), 30));
    EXPECT_EQ(m_center.pending.first().fireDate, QDate(2026, 3, 10).addDays(120 - 30));
    ASSERT_EQ(summary().nextExpiring.size(), 1);
    EXPECT_EQ(summary().nextExpiring.first().name, QString::fromUtf8("Téléviseur"));
    EXPECT_EQ(summary().nextExpiring.first().daysRemaining, 120);
}

TEST_F(Coordinator, NewLeadTimeReschedulesEveryRunningWarranty)
{
    add(QStringLiteral("A"), 100);
    add(QStringLiteral("B"), 20);
    m_center.calls.clear();
    // With a 30-day lead, B, 20 days from expiry, had no reminder; with 7 it gets one, so two
    // reminders are pending after a single removeAll.
    m_preferences.setNotificationDaysBefore(7);
    waitForReminders();
    EXPECT_EQ(m_center.calls.first(), QStringLiteral("removeAll"));
    ASSERT_EQ(m_center.pending.size(), 2);
    for (const auto &r : m_center.pending)
        EXPECT_TRUE(r.body.endsWith(QStringLiteral(" 7 jours."))) << r.body.toStdString();
}

TEST_F(Coordinator, SwitchingOffRemovesAllAndLeavesTheSummary)
{
    add(QStringLiteral("A"), 100);
    m_center.calls.clear();
    m_preferences.setNotificationsEnabled(false);
    waitForReminders();
    // Switching off gives only a removeAll, and the reload count stays at the 1 from the add, so
    // the summary is not rewritten.
    EXPECT_EQ(m_center.calls, QStringList{"removeAll"});
    EXPECT_EQ(m_widgetCenter.reloads, 1);
}

TEST_F(Coordinator, SwitchingOnAsksOnceAndSchedulesOnConsent)
{
    m_preferences.setNotificationsEnabled(false);
    add(QStringLiteral("A"), 100);
    // With reminders off, saving schedules nothing.
    EXPECT_TRUE(m_center.pending.isEmpty());
    m_preferences.setNotificationsEnabled(true);
    // Consent is answered on the event loop, so nothing is pending until settle runs.
    EXPECT_TRUE(m_center.pending.isEmpty()) << "nothing before the answer";
    QSignalSpy refused(&m_coordinator, &ReminderCoordinator::remindersRefused);
    settle();
    EXPECT_EQ(m_center.authorizationRequests, 1);
    EXPECT_EQ(m_center.pending.size(), 1);
    EXPECT_EQ(refused.count(), 0);
}

// granted is the fake center's answer, and error an optional failure text; both cases amount to a
// refusal.
struct RefusalCase {
    const char *label;
    bool granted;
    std::optional<QString> error;
};
class PermissionRefused : public Coordinator, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PermissionRefused, TurnsRemindersBackOffWithNothingPending)
{
    m_preferences.setNotificationsEnabled(false);
    add(QStringLiteral("A"), 100);
    m_center.grant = GetParam().granted;
    m_center.authorizationError = GetParam().error;
    QSignalSpy refused(&m_coordinator, &ReminderCoordinator::remindersRefused);
    // The refusal must switch the preference back off, leave nothing pending after the single
    // request, and emit remindersRefused once.
    m_preferences.setNotificationsEnabled(true);
    settle();
    EXPECT_FALSE(m_preferences.notificationsEnabled());
    EXPECT_TRUE(m_center.pending.isEmpty());
    EXPECT_EQ(m_center.authorizationRequests, 1);
    // Said in the window, not only on standard output.
    EXPECT_EQ(refused.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PermissionRefused,
    ::testing::Values(RefusalCase{"Refused", false, std::nullopt},
                      RefusalCase{"NoServer", false,
                                  QStringLiteral("no notification server answers on the session bus")}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(Coordinator, ConsentArrivingAfterSwitchingOffAgainSchedulesNothing)
{
    m_preferences.setNotificationsEnabled(false);
    add(QStringLiteral("A"), 100);
    // Reminders are switched off again before the consent arrives; the late consent must neither
    // schedule anything nor turn reminders back on.
    m_preferences.setNotificationsEnabled(true);
    m_preferences.setNotificationsEnabled(false);
    settle();
    EXPECT_TRUE(m_center.pending.isEmpty());
    EXPECT_FALSE(m_preferences.notificationsEnabled());
}

// Warranties already stored when the application starts (a restored backup, a lost reminder file,
// an upgrade): once they are read, their reminders are what is pending, with those of the
// warranties added while they were read.
struct StartCase {
    const char *label;
    bool remindersOn;
    bool addedWhileRead;
};
class StoredAtStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(StoredAtStart, AreRemindedOnceReadWhenRemindersAreOn)
{
    QTemporaryDir dir;
    const QString storeDir = dir.filePath(QStringLiteral("data"));
    QStringList expected;
    {
        WarrantyRepository writer(WarrantyStore::openOnDisk(storeDir).value());
        // With the 30-day lead, only 100 and 200 get reminders; 10 already falls inside the lead
        // and −5 has expired.
        for (int days : {100, 200, 10, -5}) {
            const auto w = Warranty::create({.name = QStringLiteral("Produit %1").arg(days),
                                             .category = WarrantyCategory::tv,
                                             .purchaseDate = parisTime(2025, 3, 10, 14, 37).addDays(days),
                                             .warrantyMonths = 12},
                                            kClock);
            writer.insert(w);
            if (days > 30)
                expected << NotificationService::identifier(*w);
        }
        // The writer's scope ends here, so its repository is gone before the one under test opens
        // the same directory.
        ASSERT_TRUE(test::succeeded(writer.save()));
    }
    Preferences preferences(dir.filePath(QStringLiteral("standard.conf")));
    preferences.setNotificationsEnabled(GetParam().remindersOn);
    FakeNotificationCenter center;
    FakeWidgetCenter widgetCenter;
    WidgetPublisher publisher(widgetCenter, dir.filePath(QStringLiteral("shared.conf")), kClock);
    // The gate holds the repository's first read on its pool until letTheReadRun, which leaves
    // room to insert while the read is still pending.
    test::ReadGate gate;
    WarrantyRepository repository(WarrantyStore::openOnDisk(storeDir).value(),
                                  {.zone = paris(), .pool = gate.pool()});
    ReminderCoordinator coordinator(repository, preferences, center, publisher, kClock);
    if (GetParam().addedWhileRead) {
        const auto added = Warranty::create({.name = QStringLiteral("Ajouté pendant la lecture"),
                                             .category = WarrantyCategory::tv,
                                             .purchaseDate = parisTime(2025, 3, 10, 14, 37).addDays(150),
                                             .warrantyMonths = 12},
                                            kClock);
        // Saved once the event loop turns: after the read, which cannot list it.
        repository.insert(added);
        expected << NotificationService::identifier(*added);
    }
    // Released only after the insert, so the read cannot list the added warranty and its reminder
    // must come from its own save.
    gate.letTheReadRun();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !repository.isLoading(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator.isIdle(); }, 10000));
    QStringList pending = center.pendingIdentifiers();
    pending.sort();
    expected.sort();
    // With reminders off, nothing may be pending, however many warranties were read.
    EXPECT_EQ(pending, GetParam().remindersOn ? expected : QStringList());
    // The save of the added one may be written apart.
    if (!GetParam().addedWhileRead) {
        // Without an added warranty, the read gives exactly one rewrite when reminders are on and
        // none when they are off.
        EXPECT_EQ(center.calls.count(QStringLiteral("removeAll")), GetParam().remindersOn ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Reminders, StoredAtStart,
                         ::testing::Values(StartCase{"On", true, false}, StartCase{"Off", false, false},
                                           StartCase{"OnWithOneAddedWhileRead", true, true},
                                           StartCase{"OffWithOneAddedWhileRead", false, true}),
                         [](const auto &info) { return std::string(info.param.label); });

class CoordinatorOff : public Coordinator {
protected:
    // Runs before SetUp, so the fixture starts with reminders off and never asks for permission.
    CoordinatorOff() { m_enabledAtStart = false; }
};

TEST_F(CoordinatorOff, AddingWithRemindersOffOnlyRewritesTheSummary)
{
    m_center.calls.clear();
    add(QStringLiteral("A"), 100);
    EXPECT_TRUE(m_center.calls.isEmpty());
    EXPECT_EQ(summary().total, 1);
    m_preferences.setNotificationDaysBefore(7);
    waitForReminders();
    // Neither the add nor a new lead time reaches the notification center while reminders are off;
    // only the summary changes.
    EXPECT_TRUE(m_center.calls.isEmpty());
}

} // namespace

// However many reminders a refused write held, the failure is said once in the window, with what
// was kept, and once on standard error; standard output stays quiet (it took one line a reminder).
TEST_F(Coordinator, ARefusedReminderWriteIsSaidOnce)
{
    // The fake center fails every add with this text.
    m_center.addError = QStringLiteral("cannot create /data");
    QSignalSpy notices(&m_coordinator, &ReminderCoordinator::reminderNoticeChanged);
    // Captures warnings and printed output for as long as it is in scope, so the checks below see
    // what the fifty failures produced.
    const DiagnosticsCapture captured;
    for (int i = 0; i < 50; ++i)
        m_repository.insert(make(QStringLiteral("Produit %1").arg(i), 100 + i));
    // Fifty warranties in one save, so a per-reminder report would show up as many notices or
    // warning lines.
    EXPECT_TRUE(test::succeeded(m_repository.save()));
    waitForReminders();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.count() == 1; }, 10000));

    EXPECT_EQ(notices.first().first().toString(),
              ReminderCoordinator::reminderFailureText(QStringLiteral("cannot create /data")));
    // The notice must also say that reminders already scheduled are kept.
    EXPECT_TRUE(notices.first().first().toString().contains(QString::fromUtf8("déjà programmés")));
    EXPECT_EQ(captured.warnings(),
              QStringList{QStringLiteral("Failed to schedule notifications: cannot create /data")});
    EXPECT_TRUE(captured.printed().isEmpty()) << captured.printed().toStdString();

    // A write that succeeds again takes the notice back.
    m_center.addError.reset();
    // Once adds succeed again, a second notice carries an empty text, which clears the message in
    // the window.
    add(QStringLiteral("TV"), 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.count() == 2; }, 10000));
    EXPECT_TRUE(notices.last().first().toString().isEmpty());
}
