#include "TestBus.h"

#include "support/FakeWidgetCenter.h"
#include "support/Responsiveness.h"

#include "core/NotificationService.h"
#include "core/ReminderCoordinator.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "platform/FreedesktopNotificationCenter.h"
#include "platform/Preferences.h"
#include "support/Succeeded.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

using namespace kestrova;
using kestrova::test::RecordingNotificationServer;
using Behaviour = RecordingNotificationServer::Behaviour;

namespace {

const QString kTitle = QString::fromUtf8("⚠️ Garantie expire bientôt");
const QString kId = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

NotificationRequest reminder(const QString &name, QDate date)
{
    NotificationRequest r;
    r.identifier = QStringLiteral("warranty-expiration-") + kId;
    r.title = kTitle;
    r.body = QStringLiteral("La garantie de votre %1 expire dans 30 jours.").arg(name);
    r.userInfo = {{QStringLiteral("warrantyId"), kId}};
    r.fireDate = date;
    r.fireTime = QTime(14, 37);
    return r;
}

class DeliveryOnBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("KESTROVA_TEST_PRIVATE_BUS"))
            GTEST_SKIP() << "needs dbus-run-session";
    }

    QTemporaryDir m_dataDir;
};

struct MarkupCase {
    const char *label;
    bool serverReadsMarkup;
    const char *expectedBody;
};
class ReminderBody : public DeliveryOnBus, public ::testing::WithParamInterface<MarkupCase> {};

TEST_P(ReminderBody, ArrivesOnceWithTitleBodyAndIdentifier)
{
    RecordingNotificationServer server(GetParam().serverReadsMarkup);
    ASSERT_TRUE(server.isRunning());
    FreedesktopNotificationCenter center(m_dataDir.path());
    center.addNotificationRequest(
        reminder(QStringLiteral("Câble <HDMI> & co"), QDate::currentDate().addDays(-1)));

    EXPECT_EQ(center.deliverDueReminders(), 1);
    EXPECT_EQ(center.deliverDueReminders(), 0);
    // A second process reading the same file must not show it again either.
    FreedesktopNotificationCenter otherProcess(m_dataDir.path());
    EXPECT_EQ(otherProcess.deliverDueReminders(), 0);

    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].value("summary").toString(), kTitle);
    EXPECT_EQ(calls[0].value("body").toString(), QString::fromUtf8(GetParam().expectedBody));
    EXPECT_EQ(calls[0].value("hint:x-kestrova-identifier").toString(),
              QStringLiteral("warranty-expiration-") + kId);
    EXPECT_EQ(calls[0].value("hint:x-kestrova-warrantyId").toString(), kId);
    EXPECT_EQ(calls[0].value("hint:desktop-entry").toString(), QStringLiteral("kestrova"));
    EXPECT_EQ(calls[0].value("actions").toStringList().value(0), QStringLiteral("default"));
}

INSTANTIATE_TEST_SUITE_P(
    Servers, ReminderBody,
    ::testing::Values(MarkupCase{"ReadingMarkup", true,
                                 "La garantie de votre Câble &lt;HDMI&gt; &amp; co expire dans 30 jours."},
                      MarkupCase{"PlainText", false,
                                 "La garantie de votre Câble <HDMI> & co expire dans 30 jours."}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(DeliveryOnBus, FutureReminderWaitsForItsMinute)
{
    RecordingNotificationServer server(true);
    ASSERT_TRUE(server.isRunning());
    FreedesktopNotificationCenter center(m_dataDir.path());
    const QDate tomorrow = QDate::currentDate().addDays(1);
    center.addNotificationRequest(reminder(QStringLiteral("TV"), tomorrow));

    EXPECT_EQ(center.deliverDueReminders(), 0);
    EXPECT_EQ(center.deliverDueReminders(QDateTime(tomorrow, QTime(14, 36, 59))), 0);
    EXPECT_EQ(center.deliverDueReminders(QDateTime(tomorrow, QTime(14, 37))), 1);
    EXPECT_EQ(server.calls().size(), 1);
}

// The timer's catch-up run after the computer was off: a reminder shown days after its own day
// says the days then left, and one whose warranty has ended is not shown at all.
TEST_F(DeliveryOnBus, ALateReminderSaysTheDaysLeftAndAnEndedOneIsDropped)
{
    RecordingNotificationServer server(true);
    ASSERT_TRUE(server.isRunning());
    FreedesktopNotificationCenter center(m_dataDir.path());
    center.setRewording(&NotificationService::asShownAt);
    const QDate today = QDate::currentDate();
    auto late = reminder(QStringLiteral("TV"), today.addDays(-16));
    late.subject = QStringLiteral("TV");
    late.deadlineDate = today.addDays(14);
    late.deadlineTime = QTime(14, 37);
    auto ended = late;
    ended.identifier = QStringLiteral("warranty-expiration-ended");
    ended.subject = QStringLiteral("Frigo");
    ended.body = QStringLiteral("La garantie de votre Frigo expire dans 30 jours.");
    ended.fireDate = today.addDays(-40);
    ended.deadlineDate = today.addDays(-10);
    center.addNotificationRequest(late);
    center.addNotificationRequest(ended);

    EXPECT_EQ(center.deliverDueReminders(QDateTime(today, QTime(10, 0))), 1);
    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].value("body").toString(),
              QStringLiteral("La garantie de votre TV expire dans 14 jours."));
    EXPECT_TRUE(center.store().pending().isEmpty());
}

// Quitting gives up on a server that does not answer, instead of waiting out its time-outs.
TEST_F(DeliveryOnBus, QuittingIsNotHeldUpByAServerThatNeverAnswers)
{
    RecordingNotificationServer server(Behaviour::silent);
    ASSERT_TRUE(server.isRunning());
    auto center = std::make_unique<FreedesktopNotificationCenter>(m_dataDir.path());
    center->addNotificationRequest(reminder(QStringLiteral("TV"), QDate::currentDate().addDays(-1)));
    center->startDelivering();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.asked().contains(QStringLiteral("GetCapabilities")); }, 10000));

    QElapsedTimer quitting;
    quitting.start();
    center.reset();
    // The fault waited out two calls of five seconds each.
    EXPECT_LT(quitting.elapsed(), 2000);
    // Not shown, so still pending for the next run.
    FreedesktopNotificationCenter next(m_dataDir.path());
    EXPECT_EQ(next.store().pending().size(), 1);
}

// Reminders switched off: an entry that comes due meanwhile is not shown by the timed delivery,
// and stays pending until they are on again.
TEST_F(DeliveryOnBus, SwitchedOffTheTimedDeliveryShowsNothing)
{
    RecordingNotificationServer server(false);
    ASSERT_TRUE(server.isRunning());
    FreedesktopNotificationCenter center(m_dataDir.path());
    // Asked on the delivering thread.
    std::atomic<bool> enabled{false};
    std::atomic<int> asked{0};
    center.setDeliveryAllowed([&] {
        ++asked;
        return enabled.load();
    });
    center.addNotificationRequest(reminder(QStringLiteral("TV"), QDate::currentDate().addDays(-1)));
    center.startDelivering(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked >= 3; }, 10000));
    EXPECT_TRUE(server.calls().isEmpty());
    EXPECT_EQ(center.store().pending().size(), 1);

    enabled = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.calls().size() == 1; }, 10000));
}

// A delivery run takes its time showing (a slow server); meanwhile reminders are switched off in
// the window, another process: the run reads the file before each reminder and shows no more.
TEST_F(DeliveryOnBus, SwitchedOffByAnotherProcessWhileShowingNothingMoreIsShown)
{
    RecordingNotificationServer server(false);
    ASSERT_TRUE(server.isRunning());
    const QString settings = m_dataDir.filePath(QStringLiteral("Kestrova.conf"));
    // As the delivery run holds them: read at its start, never written.
    const Preferences preferences(settings);
    ASSERT_TRUE(preferences.notificationsEnabled());
    FreedesktopNotificationCenter center(m_dataDir.path());
    center.setDeliveryAllowed([&preferences] { return preferences.notificationsEnabledOnDisk(); });
    int worded = 0;
    center.setRewording([&](const NotificationRequest &request, const QDateTime &, const QTimeZone &) {
        // While the first one is on its way, the window switches reminders off.
        if (worded++ == 0) {
            auto window = test::startSelf({QStringLiteral("--set-preference"), settings,
                                           QString::fromLatin1(Preferences::kNotificationsEnabled),
                                           QStringLiteral("false")});
            EXPECT_TRUE(window->waitForFinished(10000));
            EXPECT_EQ(window->exitCode(), 0);
        }
        return std::optional<NotificationRequest>(request);
    });
    auto first = reminder(QStringLiteral("TV"), QDate::currentDate().addDays(-2));
    auto second = reminder(QStringLiteral("Frigo"), QDate::currentDate().addDays(-1));
    second.identifier = QStringLiteral("warranty-expiration-second");
    center.addNotificationRequest(first);
    center.addNotificationRequest(second);

    EXPECT_EQ(center.deliverDueReminders(), 1);
    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].value("body").toString().contains(QStringLiteral("TV")));
    // Kept for when they are switched on again.
    EXPECT_EQ(center.store().pending().size(), 1);
}

TEST_F(DeliveryOnBus, WithoutServerTheReminderStaysForTheNextRun)
{
    FreedesktopNotificationCenter center(m_dataDir.path());
    center.addNotificationRequest(reminder(QStringLiteral("TV"), QDate::currentDate().addDays(-1)));
    EXPECT_EQ(center.deliverDueReminders(), 0);
    ASSERT_EQ(center.store().pending().size(), 1);

    RecordingNotificationServer server(true);
    ASSERT_TRUE(server.isRunning());
    EXPECT_EQ(center.deliverDueReminders(), 1);
    EXPECT_EQ(server.calls().size(), 1);
}

struct ClickCase {
    const char *label;
    Behaviour server;
    int shown;
    int clicked;
};
class ReminderClick : public DeliveryOnBus, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ReminderClick, BringsTheWindowForwardForEachReminderClickedWhileAnyIsOnScreen)
{
    RecordingNotificationServer server(GetParam().server);
    ASSERT_TRUE(server.isRunning());
    FreedesktopNotificationCenter center(m_dataDir.path());
    QSignalSpy clicks(&center, &FreedesktopNotificationCenter::reminderClicked);
    for (int i = 0; i < GetParam().shown; ++i) {
        NotificationRequest due = reminder(QStringLiteral("TV %1").arg(i), QDate::currentDate().addDays(-1));
        due.identifier += QString::number(i);
        center.addNotificationRequest(due);
    }
    ASSERT_EQ(center.deliverDueReminders(), GetParam().shown);

    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(center.waitWhileShown(60000), GetParam().clicked);
    // The last click or close ends the wait; only a fault waits the whole minute.
    EXPECT_LT(waited.elapsed(), 20000);
    EXPECT_EQ(clicks.size(), GetParam().clicked);
}

INSTANTIATE_TEST_SUITE_P(Servers, ReminderClick,
                         ::testing::Values(ClickCase{"Clicked", Behaviour::clicks, 1, 1},
                                           ClickCase{"ClosedUnclicked", Behaviour::closes, 1, 0},
                                           ClickCase{"SeveralAllClicked", Behaviour::clicks, 3, 3}),
                         [](const auto &info) { return std::string(info.param.label); });

// The window's side of the reminders against a server that owns its name but never answers, or
// a delivery run holding the reminder file's lock: neither may hold up the interface thread.
// Reminders are on by default; switching them on would ask the server first.
class SlowDesktop : public DeliveryOnBus {
protected:
    WarrantyPtr save(const QString &name, const QDateTime &purchase = QDateTime::currentDateTime())
    {
        auto warranty = Warranty::create(
            {.name = name, .category = WarrantyCategory::tv, .purchaseDate = purchase, .warrantyMonths = 24});
        m_repository.insert(warranty);
        EXPECT_TRUE(test::succeeded(m_repository.save()));
        return warranty;
    }

    bool isPending(const WarrantyPtr &warranty) const
    {
        for (const auto &r : m_center.store().pending()) {
            if (r.identifier == NotificationService::identifier(*warranty))
                return true;
        }
        return false;
    }

    QString m_suite = m_dataDir.filePath(QStringLiteral("shared.conf"));
    Preferences m_preferences{m_dataDir.filePath(QStringLiteral("standard.conf"))};
    WarrantyRepository m_repository{WarrantyStore::openInMemory().value()};
    FreedesktopNotificationCenter m_center{m_dataDir.path()};
    kestrova::test::FakeWidgetCenter m_widgetCenter;
    WidgetPublisher m_publisher{m_widgetCenter, m_suite};
    ReminderCoordinator m_coordinator{m_repository, m_preferences, m_center, m_publisher};
};

// Generous against a busy machine; the faults held the thread for 5 to 20 seconds.
constexpr qint64 kStallBoundMs = 1000;

TEST_F(SlowDesktop, ServerThatNeverAnswersStallsNothingAndReschedulingGoesOn)
{
    auto server = std::make_unique<RecordingNotificationServer>(Behaviour::silent);
    ASSERT_TRUE(server->isRunning());
    // The due reminder is one of a stored warranty's, ending inside the lead time: a rescheduling
    // keeps it. One of no stored warranty is dropped by the save if that comes before the claim.
    const WarrantyPtr tv =
        save(QStringLiteral("TV"), QDateTime::currentDateTime().addDays(10).addMonths(-24));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_coordinator.isIdle(); }, 10000));
    auto due = reminder(tv->name(), QDate::currentDate().addDays(-1));
    due.identifier = NotificationService::identifier(*tv);
    m_center.addNotificationRequest(due);
    m_center.startDelivering();
    // Saved while the delivery waits for the server's first answer.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server->asked().contains(QStringLiteral("GetCapabilities")); }, 10000));
    const WarrantyPtr added = save(QStringLiteral("Lave-linge"));

    // The delivery waits out the server's silence on its thread before it even sends the reminder.
    const auto watch = kestrova::test::watchUntil([&] { return !server->calls().isEmpty(); }, 30000);
    EXPECT_TRUE(watch.done);
    EXPECT_LE(watch.longestStallMs, kStallBoundMs);
    EXPECT_TRUE(isPending(added)) << "rewritten while the delivery waited for the server";
    // Gone, the server fails the calls still waiting, so the delivery thread is not waited for.
    server.reset();
}

TEST_F(SlowDesktop, LockHeldByADeliveryRunStallsNothingAndTheSaveIsWrittenAfterwards)
{
    QDir().mkpath(m_dataDir.path());
    QLockFile deliveryRun(m_dataDir.filePath(QStringLiteral("pending-reminders.lock")));
    ASSERT_TRUE(deliveryRun.tryLock(0));
    const WarrantyPtr added = save(QStringLiteral("Lave-linge"));
    const auto held = kestrova::test::watchUntil([] { return false; }, 2000);
    EXPECT_LE(held.longestStallMs, kStallBoundMs);
    EXPECT_FALSE(isPending(added));

    deliveryRun.unlock();
    const auto released = kestrova::test::watchUntil([&] { return isPending(added); }, 15000);
    EXPECT_TRUE(released.done);
    EXPECT_LE(released.longestStallMs, kStallBoundMs);
}

// Reminders due and not shown yet (the window was closed at their minute) go with their warranty,
// and with reminders switched off.
TEST_F(SlowDesktop, DueRemindersGoWithTheirWarrantyAndWithRemindersOff)
{
    // Both ending in ten days: inside the lead time, so only their due reminders stand for them.
    const QDateTime purchase = QDateTime::currentDateTime().addDays(10).addMonths(-24);
    const WarrantyPtr kept = save(QStringLiteral("TV"), purchase);
    const WarrantyPtr deleted = save(QStringLiteral("Frigo"), purchase);
    const auto idle = [&] { return QTest::qWaitFor([&] { return m_coordinator.isIdle(); }, 10000); };
    ASSERT_TRUE(idle());
    for (const WarrantyPtr &w : {kept, deleted}) {
        auto due = reminder(w->name(), QDate::currentDate().addDays(-1));
        due.identifier = NotificationService::identifier(*w);
        m_center.addNotificationRequest(due);
    }

    m_repository.remove(deleted);
    ASSERT_TRUE(test::succeeded(m_repository.save()));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(isPending(kept)) << "lost although its warranty is kept";
    EXPECT_FALSE(isPending(deleted));

    m_preferences.setNotificationsEnabled(false);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(m_center.store().pending().isEmpty());
}

struct Answer {
    bool granted = false;
    std::optional<QString> error;
    bool arrived = false;
};

Answer askPermission(NotificationCenterProtocol &center)
{
    Answer answer;
    center.requestAuthorization([&](const Result<bool> &granted) {
        answer = {granted && *granted,
                  granted ? std::nullopt : std::optional<QString>(granted.error().description), true};
    });
    EXPECT_FALSE(answer.arrived) << "the answer must come later, not from inside the call";
    (void)QTest::qWaitFor([&] { return answer.arrived; }, 10000);
    return answer;
}

TEST_F(DeliveryOnBus, PermissionIsGrantedWhenAServerAnswers)
{
    RecordingNotificationServer server(true);
    ASSERT_TRUE(server.isRunning());
    FreedesktopNotificationCenter center(m_dataDir.path());
    const Answer answer = askPermission(center);
    ASSERT_TRUE(answer.arrived);
    EXPECT_TRUE(answer.granted);
    EXPECT_FALSE(answer.error.has_value());
}

TEST_F(DeliveryOnBus, PermissionFailsWithADescriptionWhenNoServerAnswers)
{
    FreedesktopNotificationCenter center(m_dataDir.path());
    const Answer answer = askPermission(center);
    ASSERT_TRUE(answer.arrived);
    EXPECT_FALSE(answer.granted);
    ASSERT_TRUE(answer.error.has_value());
    EXPECT_TRUE(answer.error->contains(QStringLiteral("no notification server")))
        << answer.error->toStdString();
}

TEST(DeliveryWithoutBus, PermissionFailsAndNothingIsShown)
{
    QTemporaryDir dataDir;
    const QDBusConnection nowhere = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=%1").arg(dataDir.filePath(QStringLiteral("no-bus"))),
        QStringLiteral("nowhere"));
    ASSERT_FALSE(nowhere.isConnected());
    FreedesktopNotificationCenter center(dataDir.path(), nowhere);
    const Answer answer = askPermission(center);
    ASSERT_TRUE(answer.arrived);
    EXPECT_FALSE(answer.granted);
    EXPECT_TRUE(answer.error.has_value());

    center.addNotificationRequest(reminder(QStringLiteral("TV"), QDate::currentDate().addDays(-1)));
    EXPECT_EQ(center.deliverDueReminders(), 0);
    EXPECT_EQ(center.store().pending().size(), 1);
}

} // namespace
