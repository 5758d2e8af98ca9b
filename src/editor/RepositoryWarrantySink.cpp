#include "editor/RepositoryWarrantySink.h"

#include "core/WarrantyRepository.h"
#include "platform/Diagnostics.h"

namespace kestrova {

RepositoryWarrantySink::RepositoryWarrantySink(WarrantyRepository &repository, const Clock &clock)
    : m_repository(repository)
    , m_clock(clock)
{
}

Result<> RepositoryWarrantySink::insert(const QList<WarrantyDraft> &drafts)
{
    WarrantyList created;
    for (const WarrantyDraft &draft : drafts) {
        WarrantyPtr warranty = Warranty::create(draft.fields, m_clock);
        warranty->setReceiptImageData(draft.receiptImageData);
        warranty->setProductImageData(draft.productImageData);
        m_repository.insert(warranty);
        created.append(warranty);
    }
    const StoreResult<> saved = m_repository.save();
    if (saved)
        return {};
    // Removing a record whose insert is still pending cancels the insert.
    for (const WarrantyPtr &warranty : std::as_const(created))
        m_repository.remove(warranty);
    return Failure{saved.error().notSavedMessage()};
}

Result<> RepositoryWarrantySink::update(const QUuid &id, const WarrantyDraft &values)
{
    const WarrantyPtr warranty = m_repository.find(id);
    if (!warranty)
        return Failure{QStringLiteral("La garantie n'existe plus.")};
    const Warranty before = *warranty;
    warranty->setFields(values.fields);
    if (warranty->attachmentsLoaded()) {
        warranty->setReceiptImageData(values.receiptImageData);
        warranty->setProductImageData(values.productImageData);
    }
    warranty->setUpdatedAt(m_clock.now());
    const StoreResult<> saved = m_repository.save();
    if (saved)
        return {};
    *warranty = before;
    return Failure{saved.error().notSavedMessage()};
}

EditedWarranty RepositoryWarrantySink::editedWarranty(const WarrantyPtr &warranty)
{
    // Without its bytes, saving the edit would erase the record's attachments.
    if (const StoreResult<> loaded = m_repository.loadAttachments(warranty); !loaded)
        diagnostic(QStringLiteral("Attachment load failed: ") + loaded.error().description());
    return valuesOf(*warranty);
}

EditedWarranty RepositoryWarrantySink::valuesOf(const Warranty &warranty)
{
    return {warranty.id(),
            WarrantyDraft{warranty.fields(), warranty.receiptImageData(), warranty.productImageData()}};
}

} // namespace kestrova
