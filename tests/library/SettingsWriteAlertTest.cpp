/*
 * Drives the settings window over a settings path that is a folder, so every preferences write
 * fails, and checks that SettingsWriteAlert then opens one French message box. The fixture's
 * members are built in declaration order: the temporary folder, the folder at the settings path,
 * the Preferences over it, the view, then the alert, whose lambda hands it the view. One test
 * reaches the refusal through a theme click, the other through a sync made before the alert is
 * asked to report it.
 */
#include "RecordingUrlOpener.h"

#include "library/SegmentedControl.h"
#include "library/SettingsView.h"
#include "library/SettingsWriteAlert.h"
#include "platform/Preferences.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrova;

namespace {

// The settings file is a folder: no write of it can succeed, as on a full or read-only disk.
class UnwritableSettingsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the folder in place a write could succeed, and neither test would reach the
        // alert.
        ASSERT_TRUE(QFileInfo(m_path).isDir());
        m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }

    QMessageBox *waitForAlert()
    {
        // Waits up to 5 s for a box that is both open and visible; the return may still be null,
        // which each caller asserts on.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return m_alert.openAlert() && m_alert.openAlert()->isVisible(); }, 5000));
        return m_alert.openAlert();
    }

    static QString expectedText(const QString &path)
    {
        return QString::fromUtf8("Les réglages n'ont pas pu être enregistrés dans «\u00A0%1\u00A0» : les "
                                 "changements valent "
                                 "jusqu'à la fermeture de Kestrova, puis les réglages précédents reviennent. "
                                 "Libérez de la place ou rendez ce fichier modifiable.")
            .arg(path);
    }

    QTemporaryDir m_dir;
    // Made before the settings object opens it.
    QString m_path = [this] {
        const QString path = m_dir.filePath(QStringLiteral("Kestrova.conf"));
        QDir().mkpath(path);
        return path;
    }();
    Preferences m_prefs{m_path};
    RecordingUrlOpener m_opener;
    SettingsView m_view{m_prefs, m_opener};
    SettingsWriteAlert m_alert{m_prefs, [this] { return &m_view; }};
};

} // namespace

TEST_F(UnwritableSettingsWindow, AThemeThatCannotBeKeptIsSaidInFrenchOnce)
{
    auto *theme = m_view.findChild<SegmentedControl *>();
    ASSERT_TRUE(theme);
    // One segment's width; with a 300-pixel control and three labels it is 100, so the click lands
    // at x = 250, the middle of the third segment.
    const int width = theme->width() / int(theme->labels().size());
    QTest::mouseClick(theme, Qt::LeftButton, {}, QPoint(width * 2 + width / 2, theme->height() / 2));
    // The value in memory still changes even though it cannot be written.
    EXPECT_EQ(m_prefs.appTheme(), QStringLiteral("dark"));

    QMessageBox *alert = waitForAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), QStringLiteral("Réglages non enregistrés"));
    EXPECT_EQ(alert->informativeText(), expectedText(m_path));
    // Another refused change while it is open adds no second alert.
    QTest::mouseClick(theme, Qt::LeftButton, {}, QPoint(width / 2, theme->height() / 2));
    QCoreApplication::processEvents();
    // findChildren searches the whole tree under the view, so a second box anywhere below it would
    // be counted.
    EXPECT_EQ(m_view.findChildren<QMessageBox *>().size(), 1);
}

// The start-up write of the store's state was refused before the window was there.
TEST_F(UnwritableSettingsWindow, ARefusalAtStartUpIsSaidWhenTheWindowShows)
{
    m_prefs.setPersistenceStatus(QStringLiteral("local"));
    ASSERT_FALSE(m_prefs.sync().ok());
    // The sync above already failed, so this asks the alert for a failure it did not see happen.
    m_alert.reportEarlierRefusal();
    QMessageBox *alert = waitForAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->informativeText(), expectedText(m_path));
}
