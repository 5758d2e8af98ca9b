#include "library/ContentView.h"
#include "LibraryFixtures.h"
#include "library/AddButtonView.h"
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
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

class Window : public ::testing::Test {
protected:
    Window()
    {
        ContentController::Hooks hooks;
        hooks.deleteWarranty = [this](const WarrantyPtr &w, const auto &done) {
            store.removeOne(w);
            controller->setWarranties(store);
            done({});
        };
        controller = std::make_unique<ContentController>(viewModel, hooks);
        controller->setWarranties(store);
        view = std::make_unique<ContentView>(*controller, sheets, test::clock());
        view->resize(1200, 800);
        view->show();
        QCoreApplication::processEvents();
    }

    QPoint cardCentre(int row) const
    {
        const QModelIndex index = view->gridModel()->index(row, 0);
        return view->grid()->visualRect(index).center();
    }

    test::FrenchLocale french;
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
    controller->setWarranties({});
    EXPECT_TRUE(view->showingEmptyState());
    EXPECT_EQ(view->healthGauge()->percentage(), 0);
}

TEST_F(Window, GridShowsTheSortedListAndTheGaugeCountsEverything)
{
    EXPECT_FALSE(view->showingEmptyState());
    ASSERT_EQ(view->gridModel()->rowCount(), 3);
    EXPECT_EQ(view->gridModel()->warrantyAt(view->gridModel()->index(0, 0))->name(), QStringLiteral("Vieux"));
    EXPECT_EQ(view->healthGauge()->percentage(), 66);
    viewModel.setSelectedFilter(WarrantyViewModel::FilterOption::expired);
    EXPECT_EQ(view->gridModel()->rowCount(), 1);
    EXPECT_EQ(view->healthGauge()->percentage(), 66);
}

TEST_F(Window, SearchThatMatchesNothingShowsTheEmptyState)
{
    QTest::keyClicks(view->searchField(), QStringLiteral("fnac"));
    EXPECT_EQ(viewModel.searchText(), QStringLiteral("fnac"));
    EXPECT_EQ(view->gridModel()->rowCount(), 1);
    QTest::keyClicks(view->searchField(), QStringLiteral("zzz"));
    EXPECT_TRUE(view->showingEmptyState());
}

TEST_F(Window, TitleFollowsCategoryThenFilter)
{
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("Tous"));
    EXPECT_EQ(view->titleLabel()->textFormat(), Qt::PlainText);
    QTest::mouseClick(view->sidebar()->categoryButtons().first(), Qt::LeftButton);
    EXPECT_EQ(view->titleLabel()->text(), QString::fromUtf8("TV / Écran"));
    QTest::mouseClick(view->sidebar()->libraryButtons()[2], Qt::LeftButton);
    EXPECT_EQ(view->titleLabel()->text(), QString::fromUtf8("Bientôt"));
}

// A long category name on a narrow window moves the controls under the title, uncut.
TEST_F(Window, LongTitleIsNeverCut)
{
    view->resize(860, 600);
    viewModel.setSelectedCategory(WarrantyCategory::appliance);
    QCoreApplication::processEvents();
    EXPECT_GE(view->titleLabel()->width(), view->titleLabel()->sizeHint().width());
    EXPECT_GT(view->sortMenu()->mapTo(view.get(), QPoint()).y(),
              view->titleLabel()->mapTo(view.get(), QPoint()).y());
}

TEST_F(Window, ClickingACardOpensItsDetailSheetAndClosingClearsTheFlag)
{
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
    const QRect card = view->grid()->visualRect(view->gridModel()->index(0, 0));
    const QPoint onDelete = WarrantyCardPainter::deleteButtonRect(card).center().toPoint();
    QTest::mouseClick(view->grid()->viewport(), Qt::LeftButton, {}, onDelete);
    EXPECT_FALSE(viewModel.showingDetailSheet());
    ASSERT_TRUE(view->deleteConfirmation());
    EXPECT_EQ(view->deleteConfirmation()->text(), QStringLiteral("Supprimer cette garantie ?"));
    EXPECT_EQ(view->deleteConfirmation()->informativeText(),
              QString::fromUtf8("Cette action est irréversible."));
    QAbstractButton *remove = nullptr;
    for (auto *button : view->deleteConfirmation()->buttons())
        if (button->text() == QStringLiteral("Supprimer"))
            remove = button;
    ASSERT_NE(remove, nullptr);
    remove->click();
    EXPECT_FALSE(controller->showingDeleteConfirmation());
    EXPECT_EQ(store.size(), 2);
    EXPECT_EQ(view->gridModel()->rowCount(), 2);
}

TEST_F(Window, AnnulerDeletesNothing)
{
    controller->requestDelete(store[0]);
    ASSERT_TRUE(view->deleteConfirmation());
    view->deleteConfirmation()->reject();
    EXPECT_FALSE(controller->showingDeleteConfirmation());
    EXPECT_EQ(store.size(), 3);
}

TEST_F(Window, AddButtonOpensTheAddSheetWhichClearsItsFlagWhenClosed)
{
    controller->setImportedReceiptData(QByteArrayLiteral("bytes"));
    QTest::mouseClick(view->addButton(), Qt::LeftButton);
    ASSERT_TRUE(view->addSheet());
    view->addSheet()->reject();
    EXPECT_FALSE(viewModel.showingAddSheet());
    EXPECT_FALSE(controller->importedReceiptData().has_value());
}

TEST_F(Window, StatisticsEntryOfTheSidebarOpensTheStatisticsSheet)
{
    viewModel.setShowingStatisticsSheet(true);
    ASSERT_TRUE(view->statisticsSheet());
    view->statisticsSheet()->reject();
    EXPECT_FALSE(viewModel.showingStatisticsSheet());
}

TEST_F(Window, DetailFlagWithoutSelectionOpensAnEmptySheet)
{
    viewModel.setShowingDetailSheet(true);
    ASSERT_TRUE(view->detailSheet());
    EXPECT_TRUE(view->detailSheet()->windowTitle().isEmpty());
}

TEST_F(Window, StorageChipExplainsItselfInPlainText)
{
    view->setPersistence(PersistenceStatus::memory, QStringLiteral("<b>boom</b>"));
    QTest::mouseClick(view->syncIndicator(), Qt::LeftButton);
    ASSERT_TRUE(view->syncIndicator()->isShowingInfo());
    QMessageBox *box = view->syncIndicator()->infoBox();
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_TRUE(box->informativeText().endsWith(QStringLiteral("<b>boom</b>")));
    box->reject();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->syncIndicator()->isShowingInfo());
}

TEST_F(Window, SidebarBadgesFollowDeletions)
{
    EXPECT_EQ(view->sidebar()->libraryButtons()[0]->badge(), 3);
    EXPECT_EQ(view->sidebar()->categoryButtons().size(), 3);
    controller->setWarranties({store[0]});
    EXPECT_EQ(view->sidebar()->libraryButtons()[0]->badge(), 1);
    EXPECT_EQ(view->sidebar()->categoryButtons().size(), 1);
}

// Thousands of cards: a paint touches only the cards in view.
TEST(WarrantyGrid, PaintsOnlyVisibleCards)
{
    WarrantyList many;
    for (int i = 0; i < 5000; ++i)
        many.append(test::warrantyWithDays(QStringLiteral("Produit %1").arg(i), i % 400 - 50));
    WarrantyListModel model(test::clock());
    model.setWarranties(many);
    WarrantyGridView grid;
    grid.setModel(&model);
    grid.resize(1000, 700);
    grid.show();
    grid.grab();
    const int visible = grid.lastPaintedCount();
    EXPECT_GT(visible, 0);
    EXPECT_LE(visible, 12);
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
    grid.grab();
    EXPECT_LE(grid.lastPaintedCount(), 12);
    const QModelIndex under = grid.indexAt(QPoint(500, 100));
    ASSERT_TRUE(under.isValid());
    EXPECT_GT(under.row(), 2000);
}

} // namespace
} // namespace kestrova
