/*
 * Tests SystemShortcuts. perform records a shortcut's request as pending keys in a Preferences
 * file, where another process can read them, and appShortcuts lists the offered shortcuts with
 * their phrases, intents and launch flags.
 */
#include "core/SystemShortcuts.h"

#include "platform/Preferences.h"
#include "support/Succeeded.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

class ShortcutSettings : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    // The preferences live in a file in the temporary directory, so a separate QSettings in INI
    // format can read what perform wrote.
    Preferences m_settings{m_dir.filePath(QStringLiteral("standard.conf"))};
};

TEST_F(ShortcutSettings, AddLeavesThePendingFilterAlone)
{
    m_settings.setValue(SystemShortcuts::pendingFilterKey, QStringLiteral("expiringSoon"));
    // Adding a warranty sets only the pending action and must not clear a filter asked for
    // earlier.
    ASSERT_TRUE(test::succeeded(SystemShortcuts::perform(ShortcutIntent::addWarranty, m_settings)));
    EXPECT_EQ(m_settings.value(SystemShortcuts::pendingActionKey).value_or(QVariant()).toString(),
              QStringLiteral("addWarranty"));
    EXPECT_EQ(m_settings.value(SystemShortcuts::pendingFilterKey).value_or(QVariant()).toString(),
              QStringLiteral("expiringSoon"));
}

TEST_F(ShortcutSettings, LastFilterAskedForWinsAndIsOnDisk)
{
    ASSERT_TRUE(
        test::succeeded(SystemShortcuts::perform(ShortcutIntent::openExpiringWarranties, m_settings)));
    // The second filter replaces the first, and neither request sets a pending action.
    ASSERT_TRUE(test::succeeded(SystemShortcuts::perform(ShortcutIntent::openAllWarranties, m_settings)));
    // Another process reads the file, not this object.
    const QSettings other(m_settings.fileName(), QSettings::IniFormat);
    EXPECT_EQ(other.value(SystemShortcuts::pendingFilterKey).toString(), QStringLiteral("all"));
    EXPECT_FALSE(other.contains(SystemShortcuts::pendingActionKey));
}

TEST(SystemShortcuts, EachIsOfferedUnderThreePhrasesEndingWithTheAppName)
{
    const auto &all = SystemShortcuts::appShortcuts();
    ASSERT_EQ(all.size(), 3);
    for (const auto &s : all) {
        EXPECT_EQ(s.phrases.size(), 3);
        for (const auto &phrase : s.phrases)
            EXPECT_TRUE(phrase.endsWith(QStringLiteral(" Kestrova"))) << phrase.toStdString();
        // Each shortcut's launch flag must map back to its own intent.
        EXPECT_EQ(SystemShortcuts::intentForFlag(s.launchFlag), s.intent);
    }
    // The first shortcut opens the expiring warranties, and the third simply opens the
    // application.
    EXPECT_EQ(all[0].phrases[1], QString::fromUtf8("Montre mes garanties qui expirent dans Kestrova"));
    EXPECT_EQ(all[2].phrases[1], QStringLiteral("Ouvrir Kestrova"));
}

} // namespace
