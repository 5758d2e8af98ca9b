/*
 * Drives a ContentView built over a ContentController and a WarrantyViewModel, and checks what the
 * window shows as the model and controller change: the empty state, the health gauge, the title,
 * the sheets, the delete confirmation, the sidebar badges and the scroll position. The Window
 * fixture gives the controller a deleteWarranty hook that edits the fixture's own store list and
 * pushes it back, so a deletion shows both in `store` and in the grid. Sheets come from
 * test::PlainSheets and dates from the fixed test clock, under a French default locale. The
 * WarrantyGrid tests run the grid view alone on a WarrantyListModel, and EmptyStateWords calls
 * EmptyStateText::of directly.
 */
#include "library/ContentView.h"
#include "LibraryFixtures.h"
#include "library/AddButtonView.h"
#include "library/EmptyStateView.h"
#include "library/HealthWidgetCompactView.h"
#include "library/NavigationButton.h"
#include "library/SheetFactory.h"
#include "library/SidebarView.h"
#include "library/SortMenuView.h"
#include "library/SyncIndicatorView.h"
#include "library/WarrantyCardPainter.h"
#include "library/WarrantyGridView.h"
#include "library/WarrantyListModel.h"
#include "support/PlainSheets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// Members are built in declaration order, so the locale, store, view model and sheets exist before
// the constructor body makes the controller and the view. They are destroyed in reverse order, so
// `view`, declared last, goes before the `controller` it refers to.
class Window : public ::testing::Test {
protected:
    Window()
    {
        ContentController::Hooks hooks;
        // Removes the record from the fixture's list and pushes the shorter list to the controller
        // before calling `done`, so the grid already shows one card fewer when the controller
        // hears the deletion has finished.
        hooks.deleteWarranty = [this](const WarrantyPtr &w, const auto &done) {
            store.removeOne(w);
            controller->setWarranties(store);
            done({});
        };
        // The controller must exist before the view, which takes it by reference.
        controller = std::make_unique<ContentController>(viewModel, hooks);
        controller->setWarranties(store);
        view = std::make_unique<ContentView>(*controller, sheets, test::clock());
        view->resize(1200, 800);
        // Showing the view and running the event loop lays out the grid, so visualRect and widget
        // geometry are settled before any test reads them.
        view->show();
        QCoreApplication::processEvents();
    }

    // Gives a point in the grid's own coordinates, which the tests use as the click position on
    // the grid's viewport.
    QPoint cardCentre(int row) const
    {
        const QModelIndex index = view->gridModel()->index(row, 0);
        return view->grid()->visualRect(index).center();
    }

    // Declared first so the French default locale is set before any text is built, and restored
    // only after everything else is destroyed.
    test::FrenchLocale french;
    // Remaining days are 100, 5 and -20, so two of the three are still covered. That is the 66 %
    // the gauge tests expect: 2 / 3 truncated. The first record's store name is what the search
    // test matches.
    WarrantyList store{
        test::warrantyWithDays(QStringLiteral("Télé"), 100, WarrantyCategory::tv, QStringLiteral("Fnac")),
        test::warrantyWithDays(QStringLiteral("Four"), 5, WarrantyCategory::appliance),
        test::warrantyWithDays(QStringLiteral("Vieux"), -20, WarrantyCategory::other)};
    WarrantyViewModel viewModel{test::clock()};
    test::PlainSheets sheets{test::clock()};
    std::unique_ptr<ContentController> controller;
    std::unique_ptr<ContentView> view;
};

TEST_F(Window, EmptyLibraryShowsTheEmptyStateAndAZeroGauge)
{
    // With no records at all, the gauge reads 0.
    controller->setWarranties({});
    EXPECT_TRUE(view->showingEmptyState());
    EXPECT_EQ(view->healthGauge()->percentage(), 0);
}

TEST_F(Window, GridShowsTheSortedListAndTheGaugeCountsEverything)
{
    EXPECT_FALSE(view->showingEmptyState());
    ASSERT_EQ(view->gridModel()->rowCount(), 3);
    // The rows come as Vieux, Four, Télé, in ascending order of remaining days (-20, 5, 100). The
    // later card click on row 1 depends on this order.
    EXPECT_EQ(view->gridModel()->warrantyAt(view->gridModel()->index(0, 0))->name(), QStringLiteral("Vieux"));
    EXPECT_EQ(view->healthGauge()->percentage(), 66);
    // The filter leaves only the expired card, but the gauge still reads 66: it counts the whole
    // library, not the filtered rows.
    viewModel.setSelectedFilter(WarrantyViewModel::FilterOption::expired);
    EXPECT_EQ(view->gridModel()->rowCount(), 1);
    EXPECT_EQ(view->healthGauge()->percentage(), 66);
}

TEST_F(Window, SearchThatMatchesNothingShowsTheEmptyState)
{
    // The lowercase search matches the capitalised store name, so the match ignores case.
    QTest::keyClicks(view->searchField(), QStringLiteral("fnac"));
    EXPECT_EQ(viewModel.searchText(), QStringLiteral("fnac"));
    EXPECT_EQ(view->gridModel()->rowCount(), 1);
    // keyClicks adds to the field's text, so the search becomes "fnaczzz", which matches nothing.
    QTest::keyClicks(view->searchField(), QStringLiteral("zzz"));
    EXPECT_TRUE(view->showingEmptyState());
    // The library is not empty: no invitation to add a first purchase.
    EXPECT_EQ(view->emptyState()->text(), EmptyStateText::of(false, QStringLiteral("fnaczzz")));
    // The search is unchanged, but an empty library switches to the text that invites a first
    // purchase.
    controller->setWarranties({});
    EXPECT_EQ(view->emptyState()->text(), EmptyStateText::of(true, QStringLiteral("fnaczzz")));
}

TEST_F(Window, TitleFollowsCategoryThenFilter)
{
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("Tous"));
    // A plain-text format keeps a category or filter name from being read as markup.
    EXPECT_EQ(view->titleLabel()->textFormat(), Qt::PlainText);
    // The first category row here is the TV one. Choosing library row 2 afterwards replaces the
    // category title with the filter's name.
    QTest::mouseClick(view->sidebar()->categoryButtons().first(), Qt::LeftButton);
    EXPECT_EQ(view->titleLabel()->text(), QString::fromUtf8("TV / Écran"));
    QTest::mouseClick(view->sidebar()->libraryButtons()[2], Qt::LeftButton);
    EXPECT_EQ(view->titleLabel()->text(), QString::fromUtf8("Bientôt"));
}

// A long category name on a narrow window moves the controls under the title, uncut.
TEST_F(Window, LongTitleIsNeverCut)
{
    // At 860 wide the appliance category's name is long enough that the header must rearrange. The
    // title must get at least its size hint, and the sort menu must sit lower than it.
    view->resize(860, 600);
    viewModel.setSelectedCategory(WarrantyCategory::appliance);
    QCoreApplication::processEvents();
    EXPECT_GE(view->titleLabel()->width(), view->titleLabel()->sizeHint().width());
    EXPECT_GT(view->sortMenu()->mapTo(view.get(), QPoint()).y(),
              view->titleLabel()->mapTo(view.get(), QPoint()).y());
}

TEST_F(Window, ClickingACardOpensItsDetailSheetAndClosingClearsTheFlag)
{
    // Row 1 is "Four" in the sorted order. Closing the sheet clears only the sheet flag; the
    // selection stays.
    QTest::mouseClick(view->grid()->viewport(), Qt::LeftButton, {}, cardCentre(1));
    EXPECT_EQ(viewModel.selectedWarranty()->name(), QStringLiteral("Four"));
    ASSERT_TRUE(view->detailSheet());
    EXPECT_TRUE(view->detailSheet()->isVisible());
    EXPECT_EQ(view->detailSheet()->windowModality(), Qt::WindowModal);
    view->detailSheet()->reject();
    EXPECT_FALSE(viewModel.showingDetailSheet());
    EXPECT_EQ(viewModel.selectedWarranty()->name(), QStringLiteral("Four"));
}

TEST_F(Window, DeleteButtonAsksAndSupprimerDeletes)
{
    // Clicks inside card 0's delete button. That asks for confirmation and must not open the
    // detail sheet as a plain card click does.
    const QRect card = view->grid()->visualRect(view->gridModel()->index(0, 0));
    const QPoint onDelete = WarrantyCardPainter::deleteButtonRect(card).center().toPoint();
    QTest::mouseClick(view->grid()->viewport(), Qt::LeftButton, {}, onDelete);
    EXPECT_FALSE(viewModel.showingDetailSheet());
    ASSERT_TRUE(view->deleteConfirmation());
    EXPECT_EQ(view->deleteConfirmation()->text(), QStringLiteral("Supprimer cette garantie ?"));
    EXPECT_EQ(view->deleteConfirmation()->informativeText(),
              QString::fromUtf8("Cette action est irréversible."));
    // The confirm button is found by its label, "Supprimer", whatever role it has.
    QAbstractButton *remove = nullptr;
    for (auto *button : view->deleteConfirmation()->buttons())
        if (button->text() == QStringLiteral("Supprimer"))
            remove = button;
    ASSERT_NE(remove, nullptr);
    // The click runs the fixture's hook, so both the store and the grid go from 3 to 2.
    remove->click();
    EXPECT_FALSE(controller->showingDeleteConfirmation());
    EXPECT_EQ(store.size(), 2);
    EXPECT_EQ(view->gridModel()->rowCount(), 2);
}

TEST_F(Window, AnnulerDeletesNothing)
{
    // Asks for a deletion directly, without a click. Rejecting the box must leave all three
    // records.
    controller->requestDelete(store[0]);
    ASSERT_TRUE(view->deleteConfirmation());
    view->deleteConfirmation()->reject();
    EXPECT_FALSE(controller->showingDeleteConfirmation());
    EXPECT_EQ(store.size(), 3);
}

TEST_F(Window, AddButtonOpensTheAddSheetWhichClearsItsFlagWhenClosed)
{
    // Imported receipt bytes are set before the add sheet opens. Closing the sheet must drop them
    // along with the sheet flag.
    controller->setImportedReceiptData(QByteArrayLiteral("bytes"));
    QTest::mouseClick(view->addButton(), Qt::LeftButton);
    ASSERT_TRUE(view->addSheet());
    view->addSheet()->reject();
    EXPECT_FALSE(viewModel.showingAddSheet());
    EXPECT_FALSE(controller->importedReceiptData().has_value());
}

TEST_F(Window, StatisticsEntryOfTheSidebarOpensTheStatisticsSheet)
{
    // Setting the flag on the view model alone is enough to open the sheet.
    viewModel.setShowingStatisticsSheet(true);
    ASSERT_TRUE(view->statisticsSheet());
    view->statisticsSheet()->reject();
    EXPECT_FALSE(viewModel.showingStatisticsSheet());
}

TEST_F(Window, DetailFlagWithoutSelectionOpensAnEmptySheet)
{
    // With no selected warranty, the detail sheet still opens, with an empty window title.
    viewModel.setShowingDetailSheet(true);
    ASSERT_TRUE(view->detailSheet());
    EXPECT_TRUE(view->detailSheet()->windowTitle().isEmpty());
}

TEST_F(Window, StorageChipExplainsItselfInPlainText)
{
    // The detail text carries markup. The box shows it in plain text, so the informative text ends
    // with the raw tags.
    view->setPersistence(PersistenceStatus::memory, QStringLiteral("<b>boom</b>"));
    QTest::mouseClick(view->syncIndicator(), Qt::LeftButton);
    ASSERT_TRUE(view->syncIndicator()->isShowingInfo());
    QMessageBox *box = view->syncIndicator()->infoBox();
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_TRUE(box->informativeText().endsWith(QStringLiteral("<b>boom</b>")));
    box->reject();
    // Closing the box goes through the event loop before the indicator stops reporting it as
    // shown.
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->syncIndicator()->isShowingInfo());
}

TEST_F(Window, SidebarBadgesFollowDeletions)
{
    // Library row 0 counts all three records. There is one category row for each category present:
    // TV, appliance and other.
    EXPECT_EQ(view->sidebar()->libraryButtons()[0]->badge(), 3);
    EXPECT_EQ(view->sidebar()->categoryButtons().size(), 3);
    // Only the TV record is left, so the badge drops to 1 and only its category row remains.
    controller->setWarranties({store[0]});
    EXPECT_EQ(view->sidebar()->libraryButtons()[0]->badge(), 1);
    EXPECT_EQ(view->sidebar()->categoryButtons().size(), 1);
}

// Choosing a row changes what shows as chosen, not the rows: the row chosen by keyboard stays,
// with its focus. Counts follow the records, an edited category included.
TEST_F(Window, ChoosingACategoryKeepsItsRowAndCountsFollowEdits)
{
    // A QPointer turns null if the button is deleted, so the checks below tell a kept row from a
    // rebuilt one.
    const QPointer<NavigationButton> tv = view->sidebar()->categoryButtons().first();
    QTest::keyClick(tv, Qt::Key_Space);
    ASSERT_EQ(viewModel.selectedCategory(), WarrantyCategory::tv);
    ASSERT_FALSE(tv.isNull());
    EXPECT_EQ(view->sidebar()->categoryButtons().first(), tv.data());
    EXPECT_TRUE(tv->isSelected());

    // The record is changed in place through its shared pointer and then pushed again. TV now has
    // two records, and only TV and other remain as categories.
    store[1]->setCategory(WarrantyCategory::tv);
    controller->setWarranties(store);
    EXPECT_EQ(view->sidebar()->categoryButtons().first()->badge(), 2);
    EXPECT_EQ(view->sidebar()->categoryButtons().size(), 2);
}

// Thousands of cards: a paint touches only the cards in view.
TEST(WarrantyGrid, PaintsOnlyVisibleCards)
{
    // Remaining days run from -50 to 349 and repeat every 400 records, so the list mixes expired
    // and running cards.
    WarrantyList many;
    for (int i = 0; i < 5000; ++i)
        many.append(test::warrantyWithDays(QStringLiteral("Produit %1").arg(i), i % 400 - 50));
    WarrantyListModel model(test::clock());
    model.setWarranties(many);
    WarrantyGridView grid;
    grid.setModel(&model);
    grid.resize(1000, 700);
    grid.show();
    // grab() paints the widget at once, so lastPaintedCount reflects this paint and not an earlier
    // one.
    grid.grab();
    const int visible = grid.lastPaintedCount();
    EXPECT_GT(visible, 0);
    EXPECT_LE(visible, 12);
    // Scrolling to half the range and hit-testing near the top lands on a row past 2000 of 5000.
    // This shows that the painting and the hit testing both follow the scroll offset.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
    grid.grab();
    EXPECT_LE(grid.lastPaintedCount(), 12);
    const QModelIndex under = grid.indexAt(QPoint(500, 100));
    ASSERT_TRUE(under.isValid());
    EXPECT_GT(under.row(), 2000);
}

// Gives `count` records, all with 100 or more days left, so the "active" filter keeps every one.
WarrantyList manyWarranties(int count)
{
    WarrantyList many;
    for (int i = 0; i < count; ++i)
        many.append(test::warrantyWithDays(QStringLiteral("Produit %1").arg(i), 100 + i));
    return many;
}

// Another filter, category, search or order opens its list at the top.
TEST_F(Window, NewListOpensAtItsTop)
{
    // Thirty cards are more than the window shows, so the grid can scroll.
    controller->setWarranties(manyWarranties(30));
    QScrollBar *bar = view->grid()->verticalScrollBar();
    // Returns false if, after layout, the grid still cannot scroll. The ASSERTs use it to stop a
    // test that would otherwise prove nothing.
    const auto scrolledDown = [bar] {
        // The new list's rows are laid out by the event loop.
        QCoreApplication::processEvents();
        bar->setValue(bar->maximum());
        return bar->value() > 0;
    };
    ASSERT_TRUE(scrolledDown());
    // A filter, an order and a search each count as a new list, so the grid scrolls back to 0.
    viewModel.setSelectedFilter(WarrantyViewModel::FilterOption::active);
    EXPECT_EQ(bar->value(), 0);
    ASSERT_TRUE(scrolledDown());
    viewModel.setSortAscending(false);
    EXPECT_EQ(bar->value(), 0);
    ASSERT_TRUE(scrolledDown());
    viewModel.setSearchText(QStringLiteral("Produit"));
    EXPECT_EQ(bar->value(), 0);
    // An edit of the library is the same list: it stays where the user is.
    ASSERT_TRUE(scrolledDown());
    const int bottom = bar->value();
    // Thirty-one records under the same filter count as an edit of the same list, so the scroll
    // value stays where it was.
    controller->setWarranties(manyWarranties(31));
    EXPECT_EQ(bar->value(), bottom);
}

// Scrolled to its foot at 1280 × 720, the last card clears the floating "Ajouter".
TEST_F(Window, LastCardScrollsPastTheAddButton)
{
    // Fills the grid and sizes the window before scrolling to the bottom.
    controller->setWarranties(manyWarranties(30));
    view->resize(1280, 720);
    QCoreApplication::processEvents();
    QScrollBar *bar = view->grid()->verticalScrollBar();
    bar->setValue(bar->maximum());
    const QRect last = view->grid()->visualRect(view->gridModel()->index(29, 0));
    // The card rectangle is in viewport coordinates and the button's is in the view's, so both are
    // mapped to the view before they are compared.
    const QRect shown(view->grid()->viewport()->mapTo(view.get(), last.topLeft()), last.size());
    const QRect button(view->addButton()->mapTo(view.get(), QPoint()), view->addButton()->size());
    EXPECT_LT(shown.bottom(), button.top());
}

// However many rows, the grid keeps its columns: the scroll bar coming and going changes none.
TEST(WarrantyGrid, ColumnsDoNotFollowTheScrollBar)
{
    // Sweeps widths from 880 to 1000 in steps of 4. At each width it compares the column count
    // with 2 records, where there is no scroll bar, and with 40 records, where there is one.
    WarrantyListModel model(test::clock());
    WarrantyGridView grid;
    grid.setModel(&model);
    grid.show();
    for (int width = 880; width <= 1000; width += 4) {
        grid.resize(width, 600);
        model.setWarranties(manyWarranties(2));
        // The scroll bar shows or hides through the event loop, hence the wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.verticalScrollBar()->isVisible(); }));
        const int columns = grid.gridLayout().columns();
        model.setWarranties(manyWarranties(40));
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid.verticalScrollBar()->isVisible(); }));
        EXPECT_EQ(grid.gridLayout().columns(), columns) << "width " << width;
    }
}

// One case for EmptyStateText::of. `name` becomes the test's suffix through the lambda given at
// instantiation.
struct EmptyCase {
    const char *name;
    bool libraryIsEmpty;
    const char *search;
    const char *title;
    const char *subtitle;
};

class EmptyStateWords : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyStateWords, SayWhyNoCardShows)
{
    const EmptyCase &c = GetParam();
    const EmptyStateText text = EmptyStateText::of(c.libraryIsEmpty, QString::fromUtf8(c.search));
    EXPECT_EQ(text.title, QString::fromUtf8(c.title));
    EXPECT_EQ(text.subtitle, QString::fromUtf8(c.subtitle));
}

// An empty library gives the same words with or without a search. Only a non-empty library tells a
// failed search from a filter that matches nothing.
INSTANTIATE_TEST_SUITE_P(Cases, EmptyStateWords,
                         ::testing::Values(EmptyCase{"EmptyLibrary", true, "", "Aucune garantie",
                                                     "Ajoutez votre premier achat pour suivre sa garantie"},
                                           EmptyCase{"EmptyLibraryWhileSearching", true, "fnac",
                                                     "Aucune garantie",
                                                     "Ajoutez votre premier achat pour suivre sa garantie"},
                                           EmptyCase{"SearchMatchesNothing", false, "fnac", "Aucun résultat",
                                                     "Aucune garantie ne correspond à votre recherche."},
                                           EmptyCase{"FilterMatchesNothing", false, "", "Aucune garantie",
                                                     "Aucune garantie ne correspond à ce filtre."}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrova
