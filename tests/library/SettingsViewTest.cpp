/*
 * Drives a SettingsView built on a Preferences file in a temporary directory and a
 * RecordingUrlOpener. The tests check its three tabs, that its rows follow preference changes made
 * after the view exists, that clicks and choices are written back to the preferences, and that
 * about links go to the opener, with a failed opening shown as an alert. The fixture builds the
 * view lazily on first use, so a test may set preferences before or after construction; small
 * helpers find widgets by type or by text and click a segment by position.
 */
#include "RecordingUrlOpener.h"

#include "library/AboutInfo.h"
#include "library/SegmentedControl.h"
#include "library/SettingsView.h"
#include "platform/Preferences.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kestrova;

namespace {

class Settings : public ::testing::Test {
protected:
    // Built on the first call, so preferences a test sets before then are what the view starts
    // from; later calls return the same view.
    SettingsView &view()
    {
        if (!m_view)
            m_view = std::make_unique<SettingsView>(prefs, opener);
        return *m_view;
    }

    // findChildren searches every descendant whether shown or not, so labels on tabs that are not
    // current are included.
    QStringList texts()
    {
        QStringList list;
        for (const QLabel *label : view().findChildren<QLabel *>())
            list.append(label->text());
        return list;
    }

    // Returns the first child of type T found, or nullptr; the tests use it where the view holds a
    // single widget of that type.
    template <typename T> T *only() { return view().findChild<T *>(); }

    // isVisibleTo(&view()) looks only at the combo box and its ancestors up to the view, so it
    // works whether or not the view itself is shown.
    bool leadTimeShown() { return only<QComboBox>()->isVisibleTo(&view()); }

    // nullptr when no button has exactly this text.
    QPushButton *button(const QString &text)
    {
        for (auto *b : view().findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

    // Takes the segments as equal in width and clicks the middle of one: at 300 wide with three
    // labels, each is 100 and index 2 is clicked at x 250.
    void clickSegment(SegmentedControl *control, int index)
    {
        const int width = control->width() / int(control->labels().size());
        QTest::mouseClick(control, Qt::LeftButton, {},
                          QPoint(width * index + width / 2, control->height() / 2));
    }

    // Members are built in order, so temp exists before prefs takes its path, and m_view, declared
    // last, is destroyed before the opener and preferences it was given.
    QTemporaryDir temp;
    Preferences prefs{temp.filePath(QStringLiteral("Kestrova.conf"))};
    RecordingUrlOpener opener;
    std::unique_ptr<SettingsView> m_view;
};

} // namespace

TEST_F(Settings, OpensOnTheGeneralTabOfThree)
{
    ASSERT_EQ(view().tabs()->count(), 3);
    EXPECT_EQ(view().tabs()->currentIndex(), 0);
    EXPECT_EQ(view().tabs()->tabText(0), QString::fromUtf8("Général"));
    EXPECT_EQ(view().tabs()->tabText(1), QStringLiteral("Notifications"));
    EXPECT_EQ(view().tabs()->tabText(2), QString::fromUtf8("À propos"));
}

TEST_F(Settings, StorageRowFollowsTheStoredStatus)
{
    // With no status stored the row reads "Activé", the icloud row; each later write changes the
    // already-built view's labels.
    EXPECT_TRUE(texts().contains(QString::fromUtf8("Activé"))); // absent key
    prefs.setPersistenceStatus(QStringLiteral("memory"));
    EXPECT_TRUE(texts().contains(QStringLiteral("Indisponible")));
    prefs.setPersistenceStatus(QStringLiteral("local"));
    EXPECT_TRUE(texts().contains(QStringLiteral("Stockage local")));
}

TEST_F(Settings, UnknownThemeSelectsNoSegmentAndSombreStoresDark)
{
    // "Light" is not a raw theme value, so no segment is chosen; clicking the third segment stores
    // "dark", and a later write of "system" elsewhere selects segment 0.
    prefs.setAppTheme(QStringLiteral("Light"));
    auto *theme = only<SegmentedControl>();
    view().show();
    EXPECT_EQ(theme->current(), std::nullopt);
    clickSegment(theme, 2);
    EXPECT_EQ(prefs.appTheme(), QStringLiteral("dark"));
    EXPECT_EQ(theme->current(), 2);
    prefs.setAppTheme(QStringLiteral("system"));
    EXPECT_EQ(theme->current(), 0);
}

TEST_F(Settings, LeadTimeShowsOnlyWhileRemindersAreOn)
{
    // With reminders off the lead time is hidden even though 14 days is stored; checking the box
    // stores true and shows the box already on "14 jours".
    prefs.setNotificationsEnabled(false);
    prefs.setNotificationDaysBefore(14);
    view().tabs()->setCurrentIndex(1);
    view().show();
    EXPECT_FALSE(leadTimeShown());
    EXPECT_FALSE(only<QCheckBox>()->isChecked());

    QTest::mouseClick(only<QCheckBox>(), Qt::LeftButton);
    EXPECT_TRUE(prefs.notificationsEnabled());
    EXPECT_TRUE(leadTimeShown());
    EXPECT_EQ(only<QComboBox>()->currentText(), QStringLiteral("14 jours"));
}

TEST_F(Settings, RefusalWrittenByTheCoordinatorTurnsTheToggleOff)
{
    view().tabs()->setCurrentIndex(1);
    view().show();
    // Reminders are on by default; a write from outside the view unchecks the box and hides the
    // lead time.
    ASSERT_TRUE(only<QCheckBox>()->isChecked());
    ASSERT_TRUE(leadTimeShown());
    prefs.setNotificationsEnabled(false);
    EXPECT_FALSE(only<QCheckBox>()->isChecked());
    EXPECT_FALSE(leadTimeShown());
}

TEST_F(Settings, ChoosingALeadTimeStoresItAndAnUnofferedOneSelectsNothing)
{
    auto *choice = only<QComboBox>();
    ASSERT_EQ(choice->count(), 4);
    EXPECT_EQ(choice->currentText(), QStringLiteral("30 jours"));
    // Emitting activated(0) directly acts as a person's choice of the first of the four entries,
    // storing 7 days; 45 days is not offered, so the box then shows no entry.
    choice->activated(0);
    EXPECT_EQ(prefs.notificationDaysBefore(), 7);
    prefs.setNotificationDaysBefore(45);
    EXPECT_EQ(choice->currentIndex(), -1);
}

TEST_F(Settings, AboutShowsTheBuildVersionAndOpensTheThreePages)
{
    // The version and the storage sentence appear as label texts; clicking the three link buttons
    // in order must record the same addresses, in the same order, as AboutInfo::links().
    EXPECT_TRUE(texts().contains(AboutInfo::appVersion()));
    EXPECT_TRUE(texts().contains(QString::fromUtf8("Vos données sont stockées localement sur votre appareil. "
                                                   "Kestrova n'a jamais accès à vos informations.")));
    view().show();
    for (const char *title : {"Site web", "Politique de confidentialité", "Conditions d'utilisation"}) {
        QPushButton *link = button(QString::fromUtf8(title));
        ASSERT_NE(link, nullptr) << title;
        link->click();
    }
    QList<QUrl> expected;
    for (const auto &link : AboutInfo::links())
        expected.append(link.url);
    EXPECT_EQ(opener.opened, expected);
}

// No browser to take a page's address: the window says so rather than nothing.
TEST_F(Settings, APageNoBrowserTakesIsTold)
{
    // The opener answers through the event loop, so the alert is waited for rather than expected
    // right after the click; its main and informative texts are checked apart.
    opener.answer = Failure{QStringLiteral("Aucune application n'a pu ouvrir ce lien.")};
    view().show();
    button(QStringLiteral("Site web"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().findChild<QMessageBox *>() != nullptr; }, 5000));
    const QMessageBox *alert = view().findChild<QMessageBox *>();
    EXPECT_EQ(alert->text(), QStringLiteral("Ouverture impossible"));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("Aucune application n'a pu ouvrir ce lien."));
}

TEST_F(Settings, FollowsTheThemeAtOnce)
{
    // Theme::instance() is shared by the whole process, so the test starts from light to make the
    // switch to dark a real change whatever an earlier test left; the dark colour read must differ
    // from the light one and be one of the two dark text colours.
    Theme::instance().setScheme(ColorScheme::light);
    TextLabel *label = view().findChild<TextLabel *>();
    ASSERT_NE(label, nullptr);
    Theme::instance().setScheme(ColorScheme::dark);
    const QColor dark = label->palette().color(QPalette::WindowText);
    Theme::instance().setScheme(ColorScheme::light);
    EXPECT_NE(dark, label->palette().color(QPalette::WindowText));
    EXPECT_TRUE(dark == Theme::color(NamedColor::TextPrimary, ColorScheme::dark) ||
                dark == Theme::color(NamedColor::TextSecondary, ColorScheme::dark));
}
