#include "ReminderRequests.h"
#include "TestBus.h"

#include "platform/FreedesktopNotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;
using kestrova::test::identifiers;
using kestrova::test::RecordingNotificationServer;
using Behaviour = RecordingNotificationServer::Behaviour;

namespace {

NotificationRequest reminder(const QString &identifier, QDate date)
{
    return test::reminderRequest(identifier, date, QTime(9, 0),
                                 QString::fromUtf8("⚠️ Garantie expire bientôt"),
                                 QStringLiteral("La garantie de votre TV expire dans 30 jours."));
}

// The real executable in a home of its own: its data, settings and single-instance socket.
class ReminderProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("KESTROVA_TEST_PRIVATE_BUS"))
            GTEST_SKIP() << "needs dbus-run-session";
        for (const char *folder : {"data", "config", "runtime"})
            QDir(m_home.path()).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(runtimeDir(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString runtimeDir() const { return m_home.filePath(QStringLiteral("runtime")); }
    // The application's own settings in that home.
    QString settingsFile() const { return m_home.filePath(QStringLiteral("config/Kestrova/Kestrova.conf")); }
    // Where the application keeps its pending reminders in that home.
    QString dataDir() const { return m_home.filePath(QStringLiteral("data/Kestrova")); }

    std::unique_ptr<QProcess> startDelivery() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
        // The window a click opens needs a platform, not a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(KESTROVA_EXECUTABLE), {QStringLiteral("--deliver-reminders")});
        return process;
    }

    static void expectFinished(QProcess &process)
    {
        if (process.state() != QProcess::NotRunning) {
            ASSERT_TRUE(process.waitForFinished(30000));
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    QTemporaryDir m_home;
};

// The window rewrites the pending set and delivers on its timer while `kestrova
// --deliver-reminders` runs against the same folder: each due reminder is shown exactly once,
// and the window's latest set is what remains.
TEST_F(ReminderProcesses, WindowAndDeliveryRunNeverLoseNorRepeatAReminder)
{
    RecordingNotificationServer server(Behaviour::closes);
    ASSERT_TRUE(server.isRunning());
    FreedesktopNotificationCenter window(dataDir());
    const QDate yesterday = QDate::currentDate().addDays(-1);
    const QDate nextYear = QDate::currentDate().addYears(1);
    QStringList dueShown;
    // The window's warranties include those whose reminders are due: they stay until shown.
    QSet<QString> dueKept;
    QList<NotificationRequest> latest;
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < 3; ++i) {
            const QString id = QStringLiteral("due-%1-%2").arg(round).arg(i);
            window.addNotificationRequest(reminder(id, yesterday));
            dueShown << id;
            dueKept << id;
        }
        auto delivery = startDelivery();
        ASSERT_TRUE(delivery->waitForStarted());
        for (int write = 0; delivery->state() != QProcess::NotRunning || write < 3; ++write) {
            latest.clear();
            for (int i = 0; i < 20 + write % 7; ++i)
                latest << reminder(QStringLiteral("future-%1-%2-%3").arg(round).arg(write).arg(i), nextYear);
            window.replacePendingNotificationRequests(latest, dueKept);
            if (write % 2)
                window.deliverDueReminders();
            QCoreApplication::processEvents();
        }
        expectFinished(*delivery);
    }
    window.deliverDueReminders();

    EXPECT_EQ(identifiers(window.store().pending()), identifiers(latest));
    QStringList shown;
    for (const auto &call : server.calls())
        shown << call.value(QStringLiteral("hint:x-kestrova-identifier")).toString();
    shown.sort();
    dueShown.sort();
    EXPECT_EQ(shown, dueShown);
}

// Every reminder a run showed answers its click, not only the first one clicked.
TEST_F(ReminderProcesses, ClickOnEachReminderFromADeliveryRunBringsTheRunningWindowForward)
{
    SingleInstance runningWindow(QDir(runtimeDir()).filePath(QStringLiteral("kestrova.socket")),
                                 QDir(dataDir()).filePath(QStringLiteral("kestrova.lock")));
    ASSERT_EQ(runningWindow.start({}), SingleInstance::Role::Primary);
    QSignalSpy launches(&runningWindow, &SingleInstance::argumentsReceived);
    RecordingNotificationServer server(Behaviour::clicks);
    ASSERT_TRUE(server.isRunning());
    constexpr int kShown = 3;
    {
        FreedesktopNotificationCenter window(dataDir());
        for (int i = 0; i < kShown; ++i)
            window.addNotificationRequest(
                reminder(QStringLiteral("due-%1").arg(i), QDate::currentDate().addDays(-1)));
    }

    auto delivery = startDelivery();
    EXPECT_TRUE(QTest::qWaitFor([&] { return launches.size() == kShown; }, 30000)) << launches.size();
    ASSERT_EQ(launches.size(), kShown);
    EXPECT_TRUE(launches.first().first().toStringList().isEmpty());
    expectFinished(*delivery);
    EXPECT_EQ(server.calls().size(), kShown);
}

TEST_F(ReminderProcesses, DeliveryRunShowsNothingWithRemindersOff)
{
    RecordingNotificationServer server(Behaviour::closes);
    ASSERT_TRUE(server.isRunning());
    {
        Preferences preferences(settingsFile());
        preferences.setNotificationsEnabled(false);
        FreedesktopNotificationCenter window(dataDir());
        window.addNotificationRequest(reminder(QStringLiteral("due"), QDate::currentDate().addDays(-1)));
    }
    auto delivery = startDelivery();
    expectFinished(*delivery);
    EXPECT_TRUE(server.calls().isEmpty());
}

// The timer's catch-up run, days after the reminder's own day.
TEST_F(ReminderProcesses, DeliveryRunSaysTheDaysLeftOfALateReminder)
{
    RecordingNotificationServer server(Behaviour::closes);
    ASSERT_TRUE(server.isRunning());
    const QDate before = QDate::currentDate();
    {
        FreedesktopNotificationCenter window(dataDir());
        auto late = reminder(QStringLiteral("late"), before.addDays(-16));
        late.subject = QStringLiteral("TV");
        late.deadlineDate = before.addDays(14);
        late.deadlineTime = QTime(23, 59);
        window.addNotificationRequest(late);
    }
    auto delivery = startDelivery();
    expectFinished(*delivery);
    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1);
    // One day fewer should midnight pass while the run goes.
    const QString body = calls[0].value(QStringLiteral("body")).toString();
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(body == QStringLiteral("La garantie de votre TV expire dans %1 jours.")
                            .arg(after.daysTo(before.addDays(14))) ||
                body == QStringLiteral("La garantie de votre TV expire dans 14 jours."))
        << body.toStdString();
}

// A reminder still on screen can be clicked for as long as it stays there; once its server is gone
// it cannot be, and the run ends instead of waiting.
TEST_F(ReminderProcesses, DeliveryRunEndsWhenTheNotificationServerLeaves)
{
    auto server = std::make_unique<RecordingNotificationServer>(Behaviour::plain);
    ASSERT_TRUE(server->isRunning());
    {
        FreedesktopNotificationCenter window(dataDir());
        window.addNotificationRequest(reminder(QStringLiteral("due"), QDate::currentDate().addDays(-1)));
    }
    auto delivery = startDelivery();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->calls().size() == 1; }, 30000));
    server.reset();
    // The fault waited two minutes for a click nothing could send any more.
    expectFinished(*delivery);
}

} // namespace
