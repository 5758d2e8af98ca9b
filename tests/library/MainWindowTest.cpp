#include "library/MainWindow.h"
#include "LibraryFixtures.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "library/AddButtonView.h"
#include "library/ContentView.h"
#include "library/HealthWidgetCompactView.h"
#include "library/SheetFactory.h"
#include "library/SortMenuView.h"
#include "library/SyncIndicatorView.h"
#include "library/ViewModeToggle.h"
#include "platform/Preferences.h"
#include "support/PlainSheets.h"
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kestrova {
namespace {

class LibraryWindow : public ::testing::Test {
protected:
    std::unique_ptr<MainWindow> open()
    {
        return std::make_unique<MainWindow>(repository, preferences, sheets, test::clock());
    }

    QTemporaryDir dir;
    Preferences preferences{dir.filePath(QStringLiteral("settings.ini"))};
    WarrantyRepository repository{WarrantyStore::openInMemory().value()};
    test::PlainSheets sheets{test::clock()};
};

TEST_F(LibraryWindow, FirstStartFitsTheScreen)
{
    const auto window = open();
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->geometry().marginsAdded(WindowPlacement::kDecorationAllowance)));
}

TEST_F(LibraryWindow, SizeAndPositionComeBackAtTheNextStart)
{
    const QRect placed(30, 50, 900, 480);
    {
        const auto window = open();
        window->setGeometry(placed);
        window->show();
        QCoreApplication::processEvents();
        window->close();
    }
    const auto window = open();
    // Wider than the test screen's 800: it comes back as wide as the screen allows, the rest as
    // it was.
    EXPECT_EQ(window->geometry(),
              WindowPlacement::keptWithin(placed, WindowPlacement::freeArea(*window->screen())));
    EXPECT_EQ(window->geometry().top(), placed.top());
    EXPECT_EQ(window->geometry().height(), placed.height());
}

// Left larger than the screen (at another scale, or on a larger screen of the same size in
// pixels): it comes back within the screen, its header's controls on it.
TEST_F(LibraryWindow, ARememberedSizeLargerThanTheScreenComesBackWithinIt)
{
    {
        const auto window = open();
        const QRect available = window->screen()->availableGeometry();
        window->setGeometry(QRect(available.topLeft() + QPoint(100, 80), available.size() * 1.25));
        window->show();
        QCoreApplication::processEvents();
        window->close();
    }
    const auto window = open();
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->geometry().marginsAdded(WindowPlacement::kDecorationAllowance)))
        << window->geometry().width() << "x" << window->geometry().height();
}

// The test screen (800 points wide) is narrower than the sidebar and the list's 600 points, as
// 1366 × 768 is at scale 2: shown, the window stays on it with its search field and add button,
// at the first start and with a remembered size.
TEST_F(LibraryWindow, OnAScreenNarrowerThanBothColumnsTheShownWindowStaysOnIt)
{
    const auto onScreen = [](MainWindow &window) {
        window.show();
        const QRect available = window.screen()->availableGeometry();
        // The frame, title bar and borders, is known once the window is shown.
        EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(window.frameGeometry()); }))
            << window.frameGeometry().width() << "x" << window.frameGeometry().height();
        for (const QWidget *part : {static_cast<QWidget *>(window.contentView().searchField()),
                                    static_cast<QWidget *>(window.contentView().addButton())})
            EXPECT_TRUE(available.contains(QRect(part->mapToGlobal(QPoint()), part->size())))
                << part->metaObject()->className();
    };
    {
        const auto window = open();
        onScreen(*window);
        window->setGeometry(QRect(0, 0, 1200, 560));
        window->close();
    }
    const auto window = open();
    onScreen(*window);
}

// Quitting from the menu destroys the window without closing it; a maximised window stays so.
TEST_F(LibraryWindow, MaximisedStateComesBackEvenWithoutClosing)
{
    {
        const auto window = open();
        window->showMaximized();
        QCoreApplication::processEvents();
    }
    const auto window = open();
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

// Maximised, then quit from the menu bar: it comes back maximised at each start, and its floating
// size with it.
TEST_F(LibraryWindow, MaximisedStateAndFloatingSizeOutliveTwoStarts)
{
    // As wide as the test screen: its columns want at least that.
    const QRect floating(0, 60, 800, 450);
    {
        const auto window = open();
        window->setGeometry(floating);
        window->showMaximized();
        QCoreApplication::processEvents();
    }
    for (int start = 0; start < 2; ++start) {
        const auto window = open();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(window->windowState() & Qt::WindowMaximized) << start;
        EXPECT_EQ(window->normalGeometry(), floating) << start;
    }
}

// The menu bar holds what a Linux application's does, named for what each menu holds.
struct MenuCase {
    const char *menu;
    const char *action;
    QKeySequence shortcut;
    bool quits;
};

class MenuBarEntry : public LibraryWindow, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuBarEntry, HasItsTitleShortcutAndEffect)
{
    const auto window = open();
    QSignalSpy quit(window.get(), &MainWindow::quitRequested);
    QSignalSpy settings(window.get(), &MainWindow::settingsRequested);
    QStringList titles;
    QAction *found = nullptr;
    for (QAction *menuAction : window->menuBar()->actions()) {
        titles << menuAction->text();
        if (menuAction->text() != QString::fromUtf8(GetParam().menu))
            continue;
        for (QAction *action : menuAction->menu()->actions())
            if (action->text() == QString::fromUtf8(GetParam().action))
                found = action;
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&Fichier"), QString::fromUtf8("É&dition")}));
    ASSERT_NE(found, nullptr) << GetParam().action;
    EXPECT_EQ(found->shortcut(), GetParam().shortcut);

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keySequence(window.get(), GetParam().shortcut);
    EXPECT_EQ(quit.count(), GetParam().quits ? 1 : 0);
    EXPECT_EQ(settings.count(), GetParam().quits ? 0 : 1);
    found->trigger();
    EXPECT_EQ(quit.count(), GetParam().quits ? 2 : 0);
    EXPECT_EQ(settings.count(), GetParam().quits ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MenuBarEntry,
    ::testing::Values(MenuCase{"&Fichier", "Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
                      MenuCase{"É&dition", "Réglages…", QKeySequence(Qt::CTRL | Qt::Key_Comma), false}));

// A deletion the store refuses leaves the card where it was and says so in the window, with
// the editor's alert, instead of showing a set that the next start contradicts.
TEST_F(LibraryWindow, ADeletionTheStoreRefusesKeepsTheCardAndSaysSo)
{
    const WarrantyPtr kept = test::warrantyWithDays(QStringLiteral("Télé"), 100);
    repository.insert(kept);
    ASSERT_TRUE(repository.save().ok());
    repository.refuseSavingSinceOpeningFailed(QStringLiteral("SQLITE_FULL 13"));
    const auto window = open();
    window->show();
    ContentController &controller = window->controller();
    controller.requestDelete(kept);
    controller.deleteConfirmedWarranty();

    QMessageBox *alert = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QMessageBox *box : window->findChildren<QMessageBox *>())
            if (box->windowTitle() == QStringLiteral("Erreur d'enregistrement"))
                alert = box;
        return alert != nullptr;
    }));
    EXPECT_TRUE(repository.warranties().contains(kept));
    EXPECT_TRUE(controller.warranties().contains(kept));
    EXPECT_FALSE(repository.hasChanges());
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(alert->text().startsWith(QString::fromUtf8("La garantie n'a pas été supprimée : ")));
}

// Half of a 1920-point screen.
TEST_F(LibraryWindow, FitsHalfAWideScreen)
{
    const auto window = open();
    EXPECT_LE(window->minimumSizeHint().width(), 960);
    EXPECT_LE(window->minimumSize().width(), 960);
}

// With the longest title, the header's parts neither overlap nor leave the window: at half of a
// 1920-point screen, and on 1366 × 768 at scale 2, where the list's column gives way.
struct HeaderCase {
    const char *screen;
    QSize window;
};

class HeaderParts : public LibraryWindow, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderParts, StayApartWithinTheWindow)
{
    const auto window = open();
    window->show();
    // Once shown and kept within the test screen, as a person would make it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->contentView().fitColumnsTo(GetParam().window.width());
    QCoreApplication::processEvents();
    window->resize(GetParam().window);
    window->viewModel().setSelectedCategory(WarrantyCategory::appliance);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->size(), GetParam().window) << GetParam().screen;
    ContentView &view = window->contentView();
    EXPECT_GE(view.titleLabel()->width(), view.titleLabel()->sizeHint().width());
    const QList<QWidget *> parts{view.titleLabel(),  view.searchField(),    view.sortMenu(),
                                 view.healthGauge(), view.viewModeToggle(), view.syncIndicator()};
    QList<QRect> rects;
    for (QWidget *part : parts)
        rects.append(QRect(part->mapTo(window.get(), QPoint()), part->size()));
    for (qsizetype i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(window->rect().contains(rects[i]))
            << GetParam().screen << ": " << parts[i]->metaObject()->className();
        EXPECT_GE(parts[i]->width(), parts[i]->sizeHint().width())
            << GetParam().screen << ": " << parts[i]->metaObject()->className();
        for (qsizetype j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].intersects(rects[j]))
                << GetParam().screen << ": " << parts[i]->metaObject()->className() << " and "
                << parts[j]->metaObject()->className();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HeaderParts,
                         ::testing::Values(HeaderCase{"half of 1920x1080", QSize(960, 700)},
                                           HeaderCase{"1366x768 at scale 2", QSize(683, 344)}));

} // namespace
} // namespace kestrova
