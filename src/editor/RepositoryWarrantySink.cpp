#include "editor/RepositoryWarrantySink.h"

#include "core/WarrantyRepository.h"

#include <iostream>

namespace kestrova {

RepositoryWarrantySink::RepositoryWarrantySink(WarrantyRepository &repository, const Clock &clock)
    : m_repository(repository), m_clock(clock)
{
}

std::optional<QString> RepositoryWarrantySink::insert(const QList<WarrantyDraft> &drafts)
{
    WarrantyList created;
    for (const WarrantyDraft &d : drafts) {
        WarrantyPtr warranty = Warranty::create(d.name, d.category, d.purchaseDate, d.warrantyMonths, d.store, d.price,
                                                d.notes, d.brand, d.productReference, d.customCategoryName, m_clock);
        warranty->setReceiptImageData(d.receiptImageData);
        warranty->setProductImageData(d.productImageData);
        m_repository.insert(warranty);
        created.append(warranty);
    }
    const std::optional<StoreFailure> failure = m_repository.save();
    if (!failure)
        return std::nullopt;
    // Removing a record whose insert is still pending cancels the insert.
    for (const WarrantyPtr &warranty : std::as_const(created))
        m_repository.remove(warranty);
    return failure->notSavedMessage();
}

std::optional<QString> RepositoryWarrantySink::update(const QUuid &id, const WarrantyDraft &values)
{
    const WarrantyPtr warranty = m_repository.find(id);
    if (!warranty)
        return QStringLiteral("La garantie n'existe plus.");
    const Warranty before = *warranty;
    warranty->setName(values.name);
    warranty->setBrand(values.brand);
    warranty->setCategory(values.category);
    warranty->setCustomCategoryName(values.customCategoryName);
    warranty->setProductReference(values.productReference);
    warranty->setPurchaseDate(values.purchaseDate);
    warranty->setWarrantyMonths(values.warrantyMonths);
    warranty->setStore(values.store);
    warranty->setPrice(values.price);
    warranty->setNotes(values.notes);
    if (warranty->attachmentsLoaded()) {
        warranty->setReceiptImageData(values.receiptImageData);
        warranty->setProductImageData(values.productImageData);
    }
    warranty->setUpdatedAt(m_clock.now());
    const std::optional<StoreFailure> failure = m_repository.save();
    if (!failure)
        return std::nullopt;
    *warranty = before;
    return failure->notSavedMessage();
}

EditedWarranty RepositoryWarrantySink::editedWarranty(const WarrantyPtr &warranty)
{
    // Without its bytes, saving the edit would erase the record's attachments.
    if (const auto failure = m_repository.loadAttachments(warranty))
        std::cout << "Attachment load failed: " << failure->description().toStdString() << std::endl;
    return valuesOf(*warranty);
}

EditedWarranty RepositoryWarrantySink::valuesOf(const Warranty &warranty)
{
    WarrantyDraft values;
    values.name = warranty.name();
    values.category = warranty.category();
    values.purchaseDate = warranty.purchaseDate();
    values.warrantyMonths = warranty.warrantyMonths();
    values.store = warranty.store();
    values.price = warranty.price();
    values.notes = warranty.notes();
    values.brand = warranty.brand();
    values.productReference = warranty.productReference();
    values.customCategoryName = warranty.customCategoryName();
    values.receiptImageData = warranty.receiptImageData();
    values.productImageData = warranty.productImageData();
    return {warranty.id(), values};
}

} // namespace kestrova
