/*
 * Checks the content view from the keyboard: the Tab order through the sidebar, the toolbar, the
 * grid and the add button; the view-mode toggle; Return and Enter on the custom buttons; focus
 * drawing; and Escape or Ctrl+W closing windows. The Keyboard fixture shows the view and waits
 * until it is the active window, because every key here goes to QApplication::focusWidget.
 * ReturnKey and CloseKey repeat their tests for each key combination they are given.
 */
#include "LibraryFixtures.h"
#include "RecordingUrlOpener.h"
#include "library/AddButtonView.h"
#include "library/ContentView.h"
#include "library/NavigationButton.h"
#include "library/SettingsView.h"
#include "library/SheetFactory.h"
#include "library/SidebarView.h"
#include "library/SortMenuView.h"
#include "library/SyncIndicatorView.h"
#include "library/ViewModeToggle.h"
#include "library/WarrantyGridView.h"
#include "library/WarrantyListModel.h"
#include "platform/Preferences.h"
#include "support/PlainSheets.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// Presses Tab where the focus is, as the user does.
QWidget *tab()
{
    // Sends Tab to whatever holds the focus and returns the new holder, so successive calls walk
    // the real Tab chain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget();
}

class Keyboard : public ::testing::Test {
protected:
    // Waits for activation: until the window is active, setFocus and key clicks do not reach a
    // focus widget.
    Keyboard()
    {
        controller.setWarranties(store);
        view.resize(1200, 800);
        view.show();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    // Tab from the first library row until the focus comes back to it.
    QList<QWidget *> tabOrder()
    {
        // Stops when the focus returns to the first library row. The cap of 40 presses ends the
        // loop if the chain never gets back there.
        view.sidebar()->libraryButtons().first()->setFocus(Qt::TabFocusReason);
        QList<QWidget *> order{QApplication::focusWidget()};
        for (int i = 0; i < 40; ++i) {
            QWidget *next = tab();
            if (next == order.first())
                break;
            order.append(next);
        }
        return order;
    }

    // Grabs one card's pixels from the viewport, so the tests can compare a card with and without
    // its focus ring.
    QImage cardImage(int row)
    {
        const QRect card = view.grid()->visualRect(view.gridModel()->index(row, 0));
        return view.grid()->viewport()->grab(card).toImage();
    }

    test::FrenchLocale french;
    WarrantyList store{test::warrantyWithDays(QStringLiteral("Télé"), 100, WarrantyCategory::tv),
                       test::warrantyWithDays(QStringLiteral("Four"), 5, WarrantyCategory::appliance),
                       test::warrantyWithDays(QStringLiteral("Vieux"), -20, WarrantyCategory::other)};
    WarrantyViewModel viewModel{test::clock()};
    // The controller gets default hooks, so nothing here can delete a record.
    ContentController controller{viewModel, {}};
    test::PlainSheets sheets{test::clock()};
    ContentView view{controller, sheets, test::clock()};
};

// The category rows are rebuilt on every refresh; they must still come after the library rows.
TEST_F(Keyboard, TabFollowsTheReadingOrderAfterTheSidebarIsRebuilt)
{
    // Choosing a category and pushing the list again rebuilds the category rows. The events are
    // then run so the rebuilt rows exist before the Tab walk.
    viewModel.setSelectedCategory(WarrantyCategory::tv);
    controller.setWarranties(store);
    QCoreApplication::processEvents();
    const SidebarView &sidebar = *view.sidebar();
    QList<QWidget *> expected;
    for (auto *button : sidebar.libraryButtons())
        expected.append(button);
    for (auto *button : sidebar.categoryButtons())
        expected.append(button);
    expected << sidebar.statisticsButton() << sidebar.settingsButton() << view.searchField()
             << view.sortMenu() << view.viewModeToggle() << view.syncIndicator() << view.grid()
             << view.addButton();
    ASSERT_EQ(sidebar.categoryButtons().size(), 3);
    EXPECT_EQ(tabOrder(), expected);
}

TEST_F(Keyboard, ViewToggleIsReachedAndChangedFromTheKeyboard)
{
    QSignalSpy chosen(view.viewModeToggle(), &ViewModeToggle::viewModeChosen);
    // From the search field, Tab goes to the sort menu and then to the toggle, as in the expected
    // reading order.
    view.searchField()->setFocus(Qt::TabFocusReason);
    tab();
    ASSERT_EQ(tab(), view.viewModeToggle());
    // The spy records one choice per key: "list" after Left, then "grid" after Space.
    QTest::keyClick(view.viewModeToggle(), Qt::Key_Left);
    QTest::keyClick(view.viewModeToggle(), Qt::Key_Space);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0][0].toString(), QStringLiteral("list"));
    EXPECT_EQ(chosen[1][0].toString(), QStringLiteral("grid"));
}

// Arrow keys move a current card that the grid rings, and only while the grid has the focus.
TEST_F(Keyboard, GridDrawsItsCurrentCard)
{
    // Reference images are taken while the grid has no focus. A single Tab from the sync indicator
    // lands on the grid.
    view.syncIndicator()->setFocus(Qt::TabFocusReason);
    const QImage plainFirst = cardImage(0);
    const QImage plainSecond = cardImage(1);
    ASSERT_EQ(tab(), view.grid());
    EXPECT_EQ(view.grid()->currentIndex().row(), 0);
    // Taking the focus makes row 0 current, and its card is drawn differently.
    EXPECT_NE(cardImage(0), plainFirst);
    QTest::keyClick(view.grid(), Qt::Key_Right);
    EXPECT_EQ(view.grid()->currentIndex().row(), 1);
    // Right moves the current card to row 1. Card 0 goes back to its plain look and card 1
    // changes.
    EXPECT_EQ(cardImage(0), plainFirst);
    EXPECT_NE(cardImage(1), plainSecond);
    // Once the focus leaves the grid, the current card is drawn plain again.
    ASSERT_EQ(tab(), view.addButton());
    EXPECT_EQ(cardImage(1), plainSecond);
}

// The main window's buttons answer Return and Enter as they answer Space.
class ReturnKey : public Keyboard, public ::testing::WithParamInterface<QKeyCombination> {
protected:
    // Runs the events, gives the focus as Tab would, then sends the parameter's key with its
    // modifiers.
    void press(QWidget *control)
    {
        // Rows rebuilt by the previous press show once the event loop has run.
        QCoreApplication::processEvents();
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, GetParam().key(), GetParam().keyboardModifiers());
    }
};

TEST_P(ReturnKey, PressesTheSidebarsRows)
{
    // Library row 3 is the expired filter.
    press(view.sidebar()->libraryButtons()[3]);
    EXPECT_EQ(viewModel.selectedFilter(), WarrantyViewModel::FilterOption::expired);
    press(view.sidebar()->categoryButtons().first());
    EXPECT_TRUE(viewModel.selectedCategory().has_value());
    QSignalSpy settings(view.sidebar(), &SidebarView::settingsRequested);
    press(view.sidebar()->settingsButton());
    EXPECT_EQ(settings.size(), 1);
    // Last: the sheet it opens takes the focus.
    press(view.sidebar()->statisticsButton());
    EXPECT_TRUE(viewModel.showingStatisticsSheet());
}

TEST_P(ReturnKey, PressesTheAddButton)
{
    press(view.addButton());
    EXPECT_TRUE(viewModel.showingAddSheet());
}

TEST_P(ReturnKey, SwitchesTheViewMode)
{
    QSignalSpy chosen(view.viewModeToggle(), &ViewModeToggle::viewModeChosen);
    // Pressing twice must flip the mode away from its starting value and back.
    const QString before = view.viewModeToggle()->viewMode();
    press(view.viewModeToggle());
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_NE(chosen[0][0].toString(), before);
    press(view.viewModeToggle());
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[1][0].toString(), before);
}

// Enter is sent with the keypad modifier, as the numeric keypad sends it.
INSTANTIATE_TEST_SUITE_P(Keys, ReturnKey,
                         ::testing::Values(QKeyCombination(Qt::Key_Return),
                                           QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter)));

TEST_F(Keyboard, EveryCustomControlDrawsItsFocus)
{
    // Once the keyboard has moved the focus, as the platform's style wants before it draws any.
    view.searchField()->setFocus(Qt::TabFocusReason);
    // One Tab press, so the focus has been moved by the keyboard before any control is checked.
    tab();
    const QList<QWidget *> controls{view.sidebar()->libraryButtons()[1],
                                    view.sidebar()->statisticsButton(),
                                    view.sortMenu(),
                                    view.viewModeToggle(),
                                    view.syncIndicator(),
                                    view.addButton()};
    // Each control must look different once it has the focus. The class name in the failure
    // message tells which one did not.
    for (QWidget *control : controls) {
        const QImage before = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        EXPECT_NE(control->grab().toImage(), before) << control->metaObject()->className();
    }
}

// Escape and Ctrl+W close the settings window and the sheets alike.
class CloseKey : public ::testing::TestWithParam<QKeyCombination> {};

TEST_P(CloseKey, ClosesTheSettingsWindow)
{
    // The preferences file lives in a temporary directory, so the test never reads or writes the
    // user's settings.
    QTemporaryDir dir;
    Preferences preferences(dir.filePath(QStringLiteral("settings.ini")));
    RecordingUrlOpener opener;
    SettingsView settings(preferences, opener);
    settings.show();
    settings.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
    // Falls back to the settings window itself if nothing inside it holds the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &settings, GetParam().key(),
                    GetParam().keyboardModifiers());
    EXPECT_FALSE(settings.isVisible());
}

TEST_P(CloseKey, ClosesASheetAndClearsItsFlag)
{
    // Builds its own view, not the Keyboard fixture's, with an empty library.
    WarrantyViewModel viewModel(test::clock());
    ContentController controller(viewModel, {});
    test::PlainSheets sheets(test::clock());
    ContentView view(controller, sheets, test::clock());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    viewModel.setShowingStatisticsSheet(true);
    QDialog *sheet = view.statisticsSheet();
    ASSERT_TRUE(sheet);
    sheet->activateWindow();
    // A sheet reads as active while its window has the focus: wait for the sheet's own focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == sheet; }));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet, GetParam().key(),
                    GetParam().keyboardModifiers());
    EXPECT_FALSE(viewModel.showingStatisticsSheet());
}

INSTANTIATE_TEST_SUITE_P(Keys, CloseKey,
                         ::testing::Values(QKeyCombination(Qt::Key_Escape),
                                           QKeyCombination(Qt::CTRL | Qt::Key_W)));

} // namespace
} // namespace kestrova
