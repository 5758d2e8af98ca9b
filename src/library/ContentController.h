#pragma once

#include "core/WarrantyViewModel.h"
#include "platform/Result.h"
#include "platform/StoreFailure.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <optional>

namespace kestrova {

// The main window's decisions: the store's list, the title, the sheets, the delete flow and the
// appear sequence. The window only presents what this holds and forwards the user's actions.
class ContentController : public QObject {
    Q_OBJECT

public:
    // What the window asks of the rest of the application; any of them may be left empty.
    struct Hooks {
        // Removes the record and saves, then answers `done` from the event loop; when the store
        // refuses, the record stays where it was.
        std::function<void(const WarrantyPtr &, std::function<void(const StoreResult<> &)> done)>
            deleteWarranty;
        std::function<void()> handlePendingIntentActions;
        std::function<void()> updateAppShortcutParameters;
        std::function<void()> updateWidgetData;
        // The set of warranties changed after the window first showed it.
        std::function<void(const WarrantyList &oldList, const WarrantyList &newList)> warrantiesDidChange;
    };

    ContentController(WarrantyViewModel &viewModel, Hooks hooks, QObject *parent = nullptr);

    WarrantyViewModel &viewModel() const { return m_viewModel; }

    // All warranties, newest purchase first, as the store's query gives them. Called again after
    // every change of the store, edits included.
    const WarrantyList &warranties() const { return m_warranties; }
    void setWarranties(WarrantyList warranties);
    // While the store's records are still being read: the list holds only those added
    // meanwhile, and the records that arrive later are the initial ones, not a change.
    void setWarrantiesWhileLoading(WarrantyList addedMeanwhile);
    bool isLoading() const { return m_loading; }

    // The category's name when one is chosen, otherwise the status filter's label.
    QString title() const;

    void openAddSheet();
    void openDetail(const WarrantyPtr &warranty);
    void requestDelete(const WarrantyPtr &warranty);
    void deleteConfirmedWarranty();
    // Either button of the confirmation closes it.
    void closeDeleteConfirmation();
    void handleAppear();

    // A document opened with the application, handed to the next add sheet.
    void setImportedReceiptData(std::optional<QByteArray> data);
    const std::optional<QByteArray> &importedReceiptData() const { return m_importedReceiptData; }
    // The add sheet's content went away, however it was closed.
    void addSheetClosed();

    const WarrantyPtr &deleteCandidate() const { return m_deleteCandidate; }
    bool showingDeleteConfirmation() const { return m_showingDeleteConfirmation; }

signals:
    void warrantiesChanged();
    void showingDeleteConfirmationChanged();
    // The store refused a deletion: the warranty is still there, and `message` says why.
    void deleteFailed(const QString &message);

private:
    void setShowingDeleteConfirmation(bool showing);

    WarrantyViewModel &m_viewModel;
    Hooks m_hooks;
    WarrantyList m_warranties;
    bool m_hasWarranties = false;
    bool m_loading = false;
    WarrantyPtr m_deleteCandidate;
    bool m_showingDeleteConfirmation = false;
    std::optional<QByteArray> m_importedReceiptData;
};

} // namespace kestrova
