/*
 * Holds the main window's list of warranties and its decisions on the title, the sheets and
 * deletion, working through the shared view model and the hooks it was given. A full list arrives
 * through setWarranties and a partial one through setWarrantiesWhileLoading; both emit
 * warrantiesChanged, and only a later full list that differs reaches the warrantiesDidChange hook.
 * Deletion takes three calls in order: requestDelete keeps the candidate and raises the
 * confirmation, deleteConfirmedWarranty hands it to the store hook, and closeDeleteConfirmation
 * lowers the flag. A refused save comes back later as deleteFailed.
 */
#include "library/ContentController.h"

#include "platform/Diagnostics.h"

#include <QPointer>

#include <utility>

namespace kestrova {

ContentController::ContentController(WarrantyViewModel &viewModel, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_viewModel(viewModel)
    , m_hooks(std::move(hooks))
{
}

void ContentController::setWarranties(WarrantyList warranties)
{
    // Records compare by identity: an insertion, deletion or reordering changes the set, an
    // edited field does not (the cards still redraw).
    const bool initial = !m_hasWarranties;
    // The first full list is never a change, even after a loading phase: with 2 records added
    // while loading, a later list of 10 still fires no hook.
    const bool setChanged = !initial && warranties != m_warranties;
    // The previous list is kept only so the hook can compare both.
    WarrantyList old = std::exchange(m_warranties, std::move(warranties));
    m_hasWarranties = true;
    // Cleared before the signal so that listeners reading isLoading already see the finished
    // state.
    m_loading = false;
    emit warrantiesChanged();
    if (setChanged && m_hooks.warrantiesDidChange)
        m_hooks.warrantiesDidChange(old, m_warranties);
}

void ContentController::setWarrantiesWhileLoading(WarrantyList addedMeanwhile)
{
    // m_hasWarranties stays false here, so the next setWarranties still counts as the initial
    // list.
    m_warranties = std::move(addedMeanwhile);
    m_loading = true;
    emit warrantiesChanged();
}

QString ContentController::title() const
{
    // A chosen category takes precedence over the status filter.
    if (const auto category = m_viewModel.selectedCategory())
        return displayName(*category);
    return WarrantyViewModel::displayName(m_viewModel.selectedFilter());
}

void ContentController::openAddSheet()
{
    m_viewModel.setShowingAddSheet(true);
}

void ContentController::openDetail(const WarrantyPtr &warranty)
{
    m_viewModel.setSelectedWarranty(warranty);
    m_viewModel.setShowingDetailSheet(true);
}

void ContentController::requestDelete(const WarrantyPtr &warranty)
{
    m_deleteCandidate = warranty;
    setShowingDeleteConfirmation(true);
}

void ContentController::deleteConfirmedWarranty()
{
    // Without a candidate, for instance after a confirmation raised by no request, nothing is
    // deleted.
    if (!m_deleteCandidate)
        return;
    const WarrantyPtr deleted = m_deleteCandidate;
    if (m_hooks.deleteWarranty) {
        m_hooks.deleteWarranty(
            deleted, [self = QPointer<ContentController>(this)](const StoreResult<> &saved) {
                // A success needs no reply; only a refusal is reported, once, to the log and to
                // the window.
                if (saved || !self)
                    return;
                diagnostic(QStringLiteral("Warranty delete save failed: ") + saved.error().description());
                emit self->deleteFailed(saved.error().notDeletedMessage());
            });
    }
    const WarrantyPtr &selected = m_viewModel.selectedWarranty();
    // The detail sheet closes at once, before the store answers; records are matched by id rather
    // than by pointer.
    if (selected && selected->id() == deleted->id()) {
        m_viewModel.setSelectedWarranty(nullptr);
        m_viewModel.setShowingDetailSheet(false);
    }
    // The candidate stays until the next request replaces it.
}

void ContentController::closeDeleteConfirmation()
{
    setShowingDeleteConfirmation(false);
}

void ContentController::handleAppear()
{
    // The three steps run in this fixed order; any left empty is skipped.
    for (const auto &step : {m_hooks.handlePendingIntentActions, m_hooks.updateAppShortcutParameters,
                             m_hooks.updateWidgetData}) {
        if (step)
            step();
    }
}

void ContentController::setImportedReceiptData(std::optional<QByteArray> data)
{
    m_importedReceiptData = std::move(data);
}

void ContentController::addSheetClosed()
{
    m_importedReceiptData.reset();
    m_viewModel.setShowingAddSheet(false);
}

void ContentController::setShowingDeleteConfirmation(bool showing)
{
    // The signal fires only on a real change, so closing twice does not re-trigger the view.
    if (m_showingDeleteConfirmation == showing)
        return;
    m_showingDeleteConfirmation = showing;
    emit showingDeleteConfirmationChanged();
}

} // namespace kestrova
