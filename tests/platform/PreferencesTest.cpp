#include "platform/Preferences.h"
#include "support/Succeeded.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

class PreferencesFile : public ::testing::Test {
protected:
    QTemporaryDir temp;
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
    EXPECT_FALSE(prefs.persistenceStatus());
    EXPECT_FALSE(prefs.persistenceError());
}

TEST_F(PreferencesFile, SignalsAKeyOnlyWhenItsValueChanges)
{
    Preferences prefs(file());
    QSignalSpy theme(&prefs, &Preferences::appThemeChanged);
    QSignalSpy days(&prefs, &Preferences::notificationDaysBeforeChanged);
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
    QSignalSpy theme(&mine, &Preferences::appThemeChanged);

    {
        Preferences other(file());
        EXPECT_EQ(other.persistenceError(), QStringLiteral("CloudKit: a\nLocal: b"));
        other.setNotificationsEnabled(false);
        other.setPersistenceError(std::nullopt);
        ASSERT_TRUE(test::succeeded(other.sync()));
    }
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
    readable.setPermissions(ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    for (const QString &path : {file(), older}) {
        Preferences prefs(path);
        prefs.setAppTheme(QStringLiteral("dark"));
        ASSERT_TRUE(test::succeeded(prefs.sync()));
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u) << path.toStdString();
    }
    EXPECT_EQ(Preferences(older).viewMode(), QStringLiteral("list"));
}
