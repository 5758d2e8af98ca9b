#include "TestBus.h"

#include "platform/FreedesktopNotificationCenter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;
using kestrova::test::RecordingNotificationServer;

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

struct MarkupCase { const char *label; bool serverReadsMarkup; const char *expectedBody; };
class ReminderBody : public DeliveryOnBus, public ::testing::WithParamInterface<MarkupCase> {};

TEST_P(ReminderBody, ArrivesOnceWithTitleBodyAndIdentifier)
{
    RecordingNotificationServer server(GetParam().serverReadsMarkup);
    ASSERT_TRUE(server.isRunning());
    FreedesktopNotificationCenter center(m_dataDir.path());
    center.addNotificationRequest(reminder(QStringLiteral("Câble <HDMI> & co"), QDate::currentDate().addDays(-1)));

    EXPECT_EQ(center.deliverDueReminders(), 1);
    EXPECT_EQ(center.deliverDueReminders(), 0);
    // A second process reading the same file must not show it again either.
    FreedesktopNotificationCenter otherProcess(m_dataDir.path());
    EXPECT_EQ(otherProcess.deliverDueReminders(), 0);

    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].value("summary").toString(), kTitle);
    EXPECT_EQ(calls[0].value("body").toString(), QString::fromUtf8(GetParam().expectedBody));
    EXPECT_EQ(calls[0].value("hint:x-kestrova-identifier").toString(), QStringLiteral("warranty-expiration-") + kId);
    EXPECT_EQ(calls[0].value("hint:x-kestrova-warrantyId").toString(), kId);
    EXPECT_EQ(calls[0].value("hint:desktop-entry").toString(), QStringLiteral("kestrova"));
}

INSTANTIATE_TEST_SUITE_P(Servers, ReminderBody, ::testing::Values(
    MarkupCase{"ReadingMarkup", true, "La garantie de votre Câble &lt;HDMI&gt; &amp; co expire dans 30 jours."},
    MarkupCase{"PlainText", false, "La garantie de votre Câble <HDMI> & co expire dans 30 jours."}),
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

struct Answer { bool granted = false; std::optional<QString> error; bool arrived = false; };

Answer askPermission(NotificationCenterProtocol &center)
{
    Answer answer;
    center.requestAuthorization([&](bool granted, const std::optional<QString> &error) {
        answer = {granted, error, true};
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
    EXPECT_TRUE(answer.error->contains(QStringLiteral("no notification server"))) << answer.error->toStdString();
}

TEST(DeliveryWithoutBus, PermissionFailsAndNothingIsShown)
{
    QTemporaryDir dataDir;
    const QDBusConnection nowhere = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=%1").arg(dataDir.filePath(QStringLiteral("no-bus"))), QStringLiteral("nowhere"));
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
