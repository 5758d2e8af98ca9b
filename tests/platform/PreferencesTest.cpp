/*
 * Tests Preferences against a settings file in a temporary directory. It covers the defaults, one
 * change signal per key whose value really changes, picking up another instance's writes on sync,
 * owner-only file permissions, and a write that happens on its own once the event loop turns. It
 * also covers how a refused write is signalled while the new value is kept in memory. Results of
 * sync are checked through test::succeeded.
 */
#include "platform/Preferences.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>

using namespace kestrova;

namespace {

class PreferencesFile : public ::testing::Test {
protected:
    QTemporaryDir temp;
    // Each test gets its own temporary directory, so the file does not exist until Preferences
    // writes it.
    QString file() const { return temp.filePath(QStringLiteral("Kestrova.conf")); }
};

} // namespace

TEST_F(PreferencesFile, StartsFromTheDefaults)
{
    const Preferences prefs(file());
    EXPECT_EQ(prefs.appTheme(), QStringLiteral("system"));
    EXPECT_TRUE(prefs.notificationsEnabled());
    EXPECT_EQ(prefs.notificationDaysBefore(), 30);
    EXPECT_EQ(prefs.viewMode(), QStringLiteral("grid"));
    // Both start as empty optionals, not as empty strings.
    EXPECT_FALSE(prefs.persistenceStatus());
    EXPECT_FALSE(prefs.persistenceError());
}

TEST_F(PreferencesFile, SignalsAKeyOnlyWhenItsValueChanges)
{
    Preferences prefs(file());
    QSignalSpy theme(&prefs, &Preferences::appThemeChanged);
    QSignalSpy days(&prefs, &Preferences::notificationDaysBeforeChanged);
    // The second setAppTheme repeats the same value, so valueChanged counts only the theme change
    // and the days change.
    QSignalSpy any(&prefs, &Preferences::valueChanged);
    prefs.setAppTheme(QStringLiteral("dark"));
    prefs.setAppTheme(QStringLiteral("dark"));
    prefs.setNotificationDaysBefore(14);
    EXPECT_EQ(theme.count(), 1);
    EXPECT_EQ(days.count(), 1);
    EXPECT_EQ(any.count(), 2);
    EXPECT_EQ(prefs.appTheme(), QStringLiteral("dark"));
    EXPECT_EQ(prefs.notificationDaysBefore(), 14);
}

TEST_F(PreferencesFile, SeesAnotherWritersChangesAfterSync)
{
    Preferences mine(file());
    mine.setNotificationsEnabled(true);
    mine.setPersistenceError(QStringLiteral("CloudKit: a\nLocal: b"));
    ASSERT_TRUE(test::succeeded(mine.sync()));
    QSignalSpy enabled(&mine, &Preferences::notificationsEnabledChanged);
    QSignalSpy error(&mine, &Preferences::persistenceErrorChanged);
    // The spies are made after mine's own sync, so they count only what mine picks up from the
    // other instance.
    QSignalSpy theme(&mine, &Preferences::appThemeChanged);

    {
        Preferences other(file());
        EXPECT_EQ(other.persistenceError(), QStringLiteral("CloudKit: a\nLocal: b"));
        other.setNotificationsEnabled(false);
        other.setPersistenceError(std::nullopt);
        ASSERT_TRUE(test::succeeded(other.sync()));
    }
    // This sync reads the other instance's writes. Notifications and the error each signal once,
    // and the untouched theme does not.
    ASSERT_TRUE(test::succeeded(mine.sync()));

    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(error.count(), 1);
    EXPECT_EQ(theme.count(), 0);
    EXPECT_FALSE(mine.notificationsEnabled());
    EXPECT_FALSE(mine.persistenceError());
}

// The file is the user's: created for the owner alone, and closed to others when an older
// version left it readable, through every later write.
TEST_F(PreferencesFile, FileIsReadableByItsOwnerOnly)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QString older = temp.filePath(QStringLiteral("older.conf"));
    QFile readable(older);
    ASSERT_TRUE(readable.open(QIODevice::WriteOnly));
    readable.write("[General]\nviewMode=list\n");
    readable.close();
    // The older file is made readable by group and others, and it already holds a value before
    // Preferences first touches it.
    readable.setPermissions(ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    for (const QString &path : {file(), older}) {
        Preferences prefs(path);
        prefs.setAppTheme(QStringLiteral("dark"));
        ASSERT_TRUE(test::succeeded(prefs.sync()));
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
        // Masking with 0777 keeps only the permission bits, and each path must end at owner read
        // and write after a sync.
        EXPECT_EQ(status.st_mode & 0777, 0600u) << path.toStdString();
    }
    // The view mode written before the permissions were narrowed is still read, so narrowing kept
    // the file's content.
    EXPECT_EQ(Preferences(older).viewMode(), QStringLiteral("list"));
}

// A change reaches the file without waiting for the end of the process.
TEST_F(PreferencesFile, AChangeIsWrittenOnceTheEventLoopTurns)
{
    Preferences prefs(file());
    QSignalSpy failed(&prefs, &Preferences::writeFailed);
    prefs.setAppTheme(QStringLiteral("dark"));
    const auto held = [this] {
        QFile written(file());
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    };
    // held reopens the file on each poll, while qWaitFor turns the event loop so that the deferred
    // write can take place.
    EXPECT_TRUE(QTest::qWaitFor([&] { return held().contains("appTheme=dark"); }, 5000));
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_FALSE(prefs.writeRefused());
}

struct UnwritableCase {
    const char *label;
    std::function<QString(const QTemporaryDir &)> place; // gives the settings file's path
};
class UnwritableSettings : public ::testing::TestWithParam<UnwritableCase> {};

// The change holds for this run, and the refusal is signalled for the window to say.
TEST_P(UnwritableSettings, ARefusedWriteIsSignalledAndTheChangeHoldsForThisRun)
{
    // Each case makes the path impossible to write as a file: either a directory sits where the
    // file goes, or a plain file sits where its folder should be.
    const QTemporaryDir dir;
    Preferences prefs(GetParam().place(dir));
    QSignalSpy failed(&prefs, &Preferences::writeFailed);
    prefs.setAppTheme(QStringLiteral("dark"));
    // The first writeFailed comes from the write that runs on its own; wait pumps events for up to
    // 5 s until it arrives.
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(failed.size(), 1);
    EXPECT_TRUE(prefs.writeRefused());
    EXPECT_EQ(prefs.appTheme(), QStringLiteral("dark"));
    // An explicit write says the same as a result.
    EXPECT_FALSE(test::succeeded(prefs.sync()));
    // The explicit sync fails, and it also emits writeFailed a second time.
    EXPECT_EQ(failed.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnwritableSettings,
    ::testing::Values(UnwritableCase{"FileIsAFolder",
                                     [](const QTemporaryDir &dir) {
                                         const QString path = dir.filePath(QStringLiteral("Kestrova.conf"));
                                         EXPECT_TRUE(QDir().mkpath(path));
                                         return path;
                                     }},
                      UnwritableCase{"FolderIsAFile",
                                     [](const QTemporaryDir &dir) {
                                         QFile plain(dir.filePath(QStringLiteral("Kestrova")));
                                         EXPECT_TRUE(plain.open(QIODevice::WriteOnly));
                                         return plain.fileName() + QStringLiteral("/Kestrova.conf");
                                     }}),
    [](const auto &info) { return std::string(info.param.label); });
