/*
 * Holds one warranty for the detail sheet and recomputes its display content and resale text from
 * the clock on each call, so a rebuild shows the current day. The constructor forwards the
 * repository's change signal and starts reading attachments; loading and deletion both answer
 * through callbacks that set state or emit the signals the sheet listens to.
 */
#include "detail/WarrantyDetailController.h"

#include "core/WarrantyRepository.h"
#include "core/WarrantyViewModel.h"
#include "platform/Diagnostics.h"

namespace kestrova {

WarrantyDetailController::WarrantyDetailController(WarrantyPtr warranty, WarrantyRepository &repository,
                                                   WarrantyViewModel &viewModel, const Clock &clock,
                                                   QObject *parent)
    : QObject(parent)
    , m_warranty(std::move(warranty))
    , m_repository(repository)
    , m_viewModel(viewModel)
    , m_clock(clock)
{
    connect(&m_repository, &WarrantyRepository::changed, this, &WarrantyDetailController::warrantyChanged);
    loadAttachments();
}

QString WarrantyDetailController::unreadableAttachmentsText()
{
    return QString::fromUtf8("Les photos de cette garantie n'ont pas pu être lues.");
}

void WarrantyDetailController::loadAttachments()
{
    // Without images the state stays none, and bytes already loaded skip the store. Otherwise the
    // state is loading until the callback sets loaded or unreadable and emits attachmentsChanged,
    // which makes the sheet rebuild.
    if (!m_warranty->hasReceiptImage() && !m_warranty->hasProductImage())
        return;
    if (m_warranty->attachmentsLoaded()) {
        m_attachments = Attachments::loaded;
        return;
    }
    m_attachments = Attachments::loading;
    m_repository.loadAttachmentsInBackground(m_warranty, this, [this](const StoreResult<> &loaded) {
        if (!loaded)
            diagnostic(QStringLiteral("Attachment load failed: ") + loaded.error().description());
        m_attachments = loaded ? Attachments::loaded : Attachments::unreadable;
        emit attachmentsChanged();
    });
}

WarrantyDetailContent WarrantyDetailController::content() const
{
    return WarrantyDetailContent::of(*m_warranty, Moment::of(m_clock));
}

QString WarrantyDetailController::vendreText() const
{
    return kestrova::vendreText(*m_warranty, Moment::of(m_clock));
}

void WarrantyDetailController::deleteWarranty()
{
    // Saved at once rather than with the next change, so that a refusal is known while the sheet
    // can still say it; the sheet stays until the store answers.
    m_repository.removeInBackground(m_warranty, this, [this](const StoreResult<> &saved) {
        if (!saved) {
            diagnostic(QStringLiteral("Warranty delete save failed: ") + saved.error().description());
            emit deleteFailed(saved.error().notDeletedMessage());
            return;
        }
        // The selection is cleared only when one is set; dismissRequested then lets the sheet
        // close.
        if (m_viewModel.selectedWarranty())
            m_viewModel.setSelectedWarranty(nullptr);
        emit dismissRequested();
    });
}

} // namespace kestrova
