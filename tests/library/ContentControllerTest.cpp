/*
 * Tests ContentController with hooks that only append their names to calls, so each test can read
 * which hooks ran and in what order. The fixture's delete hook either fails with saveError or
 * removes the warranty from store before reporting. Tests drive the delete confirmation, appear
 * handling, the change handler on new lists, loading, the title and the add sheet. They read
 * results back from the WarrantyViewModel and the controller's signals.
 */
#include "library/ContentController.h"
#include "LibraryFixtures.h"
#include "platform/Diagnostics.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

class ContentFlow : public ::testing::Test {
protected:
    ContentFlow()
    {
        ContentController::Hooks hooks;
        // When saveError is set, done receives it and store keeps the warranty. Otherwise the
        // warranty is removed and done receives an empty value.
        hooks.deleteWarranty = [this](const WarrantyPtr &w, const auto &done) {
            calls.append(QStringLiteral("delete ") + w->name());
            if (saveError)
                return done(*saveError);
            store.removeOne(w);
            done({});
        };
        hooks.handlePendingIntentActions = [this] { calls.append(QStringLiteral("pending")); };
        hooks.updateAppShortcutParameters = [this] { calls.append(QStringLiteral("shortcuts")); };
        hooks.updateWidgetData = [this] { calls.append(QStringLiteral("widget")); };
        hooks.warrantiesDidChange = [this](const WarrantyList &, const WarrantyList &) {
            calls.append(QStringLiteral("changed"));
        };
        controller = std::make_unique<ContentController>(viewModel, hooks);
        // The first list the controller gets, which the change handler test shows fires no
        // warrantiesDidChange.
        controller->setWarranties(store);
    }

    WarrantyList store{test::warrantyWithDays(QStringLiteral("Télé"), 100),
                       test::warrantyWithDays(QStringLiteral("Four"), 5)};
    WarrantyViewModel viewModel{test::clock()};
    std::unique_ptr<ContentController> controller;
    QStringList calls;
    // Unset so deletes succeed, unless a test sets it before confirming.
    std::optional<StoreFailure> saveError;
};

TEST_F(ContentFlow, DeletingTheSelectedWarrantyClearsSelectionAndDetailFlag)
{
    controller->openDetail(store[0]);
    const WarrantyPtr victim = store[0];
    controller->requestDelete(victim);
    EXPECT_TRUE(controller->showingDeleteConfirmation());
    // The delete hook runs only on confirmation; requestDelete alone only raises the confirmation.
    controller->deleteConfirmedWarranty();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("delete Télé")}));
    EXPECT_EQ(viewModel.selectedWarranty(), nullptr);
    EXPECT_FALSE(viewModel.showingDetailSheet());
    // The candidate stays until the next request replaces it.
    EXPECT_EQ(controller->deleteCandidate(), victim);
}

TEST_F(ContentFlow, DeletingAnotherWarrantyKeepsTheSelection)
{
    controller->openDetail(store[0]);
    // The detail flag is cleared so only the selection is under test.
    viewModel.setShowingDetailSheet(false);
    const WarrantyPtr selected = store[0];
    controller->requestDelete(store[1]);
    controller->deleteConfirmedWarranty();
    EXPECT_EQ(viewModel.selectedWarranty(), selected);
}

TEST_F(ContentFlow, FailedSavePrintsOneLineAndStillUpdatesTheSelection)
{
    // The detail "SQLITE_FULL 13" must reappear in both the printed line and the message sent to
    // the window.
    saveError = StoreFailure(StoreFailure::Reason::diskFull, QStringLiteral("SQLITE_FULL 13"));
    controller->openDetail(store[1]);
    controller->requestDelete(store[1]);
    QSignalSpy failed(controller.get(), &ContentController::deleteFailed);
    // Collects what is printed while it lives.
    const DiagnosticsCapture printed;
    controller->deleteConfirmedWarranty();
    EXPECT_EQ(printed.printed(),
              QStringLiteral("Warranty delete save failed: Le disque est plein (SQLITE_FULL 13).\n"));
    // The selection is cleared even though the failed save left the warranty in store.
    EXPECT_EQ(viewModel.selectedWarranty(), nullptr);
    // The window is told, in French, that the warranty is still there and why.
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(
        failed.first().first().toString(),
        QString::fromUtf8("La garantie n'a pas été supprimée : le disque est plein.\nElle reste parmi vos "
                          "garanties.\n\nDétails techniques :\nSQLITE_FULL 13"));
}

TEST_F(ContentFlow, CancellingDeletesNothingAndKeepsTheCandidate)
{
    controller->requestDelete(store[0]);
    controller->closeDeleteConfirmation();
    EXPECT_FALSE(controller->showingDeleteConfirmation());
    EXPECT_EQ(controller->deleteCandidate(), store[0]);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ContentFlow, ConfirmingWithoutACandidateDoesNothing)
{
    // No requestDelete came first, so there is no candidate and no hook runs.
    controller->deleteConfirmedWarranty();
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ContentFlow, AppearRunsPendingActionsThenShortcutsThenWidget)
{
    controller->handleAppear();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("pending"), QStringLiteral("shortcuts"),
                                  QStringLiteral("widget")}));
}

// The first list is the initial value: no change handler for it.
TEST_F(ContentFlow, ChangeHandlerRunsOnlyWhenTheSetOrItsOrderChanges)
{
    QSignalSpy redraw(controller.get(), &ContentController::warrantiesChanged);
    // The same list again is no change and calls no hook, but still counts as one redraw.
    controller->setWarranties(store);
    EXPECT_TRUE(calls.isEmpty());
    // Only the order differs, which counts as a change.
    controller->setWarranties({store[1], store[0]});
    EXPECT_EQ(calls, QStringList{QStringLiteral("changed")});
    // Dropping a warranty is a second change, giving two recorded calls.
    controller->setWarranties({store[1]});
    EXPECT_EQ(calls.size(), 2);
    // Every call redraws, so edited records show their new values.
    EXPECT_EQ(redraw.count(), 3);
}

// While the store is read the list holds what was added meanwhile; the records that arrive are
// the initial value, and only later lists are changes.
TEST(ContentLoading, TheRecordsThatArriveAreTheInitialValue)
{
    QStringList calls;
    WarrantyViewModel viewModel{test::clock()};
    ContentController::Hooks hooks;
    hooks.warrantiesDidChange = [&](const WarrantyList &, const WarrantyList &) {
        calls << QStringLiteral("changed");
    };
    ContentController controller(viewModel, hooks);
    const WarrantyPtr added = test::warrantyWithDays(QStringLiteral("Casque"), 200);
    const WarrantyPtr stored = test::warrantyWithDays(QStringLiteral("Four"), 5);

    // Two lists arrive while loading, the second holding only the newly added record.
    controller.setWarrantiesWhileLoading({});
    controller.setWarrantiesWhileLoading({added});
    EXPECT_TRUE(controller.isLoading());
    // The stored records end loading and, as the initial value, call no change handler.
    controller.setWarranties({added, stored});
    EXPECT_FALSE(controller.isLoading());
    EXPECT_TRUE(calls.isEmpty());
    // Only this later list is a change.
    controller.setWarranties({stored});
    EXPECT_EQ(calls, QStringList{QStringLiteral("changed")});
}

TEST_F(ContentFlow, TitleIsTheCategoryWhenChosenElseTheFilter)
{
    // With no filter or category chosen, the title is "Tous".
    EXPECT_EQ(controller->title(), QStringLiteral("Tous"));
    viewModel.setSelectedFilter(WarrantyViewModel::FilterOption::expired);
    EXPECT_EQ(controller->title(), QString::fromUtf8("Expirées"));
    // A category set after the filter replaces it in the title.
    viewModel.setSelectedCategory(WarrantyCategory::tv);
    EXPECT_EQ(controller->title(), QString::fromUtf8("TV / Écran"));
}

TEST_F(ContentFlow, ClosingTheAddSheetForgetsTheImportedDocument)
{
    // Data set before the sheet opens must be dropped once the sheet closes.
    controller->setImportedReceiptData(QByteArrayLiteral("%PDF-1.4"));
    controller->openAddSheet();
    EXPECT_TRUE(viewModel.showingAddSheet());
    controller->addSheetClosed();
    EXPECT_FALSE(viewModel.showingAddSheet());
    EXPECT_FALSE(controller->importedReceiptData().has_value());
}

TEST_F(ContentFlow, OpeningTheSelectedCardAgainStillRaisesTheFlag)
{
    controller->openDetail(store[0]);
    viewModel.setShowingDetailSheet(false);
    // Opening the already selected warranty again must raise the detail flag anew.
    controller->openDetail(store[0]);
    EXPECT_TRUE(viewModel.showingDetailSheet());
    EXPECT_EQ(viewModel.selectedWarranty(), store[0]);
}

} // namespace
} // namespace kestrova
