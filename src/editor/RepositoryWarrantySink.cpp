/*
 * Turns the editor's drafts into Warranty records and hands them to the WarrantyRepository's
 * background insert and edit calls, adapting each StoreResult to the sink's Done callback through
 * answer. Updating a record and opening one for the editor both go through holdsItsAttachments, so
 * a record whose photos may not have been read is refused rather than saved over. Refusals found
 * before any store call are still reported from the event loop, on context.
 */
#include "editor/RepositoryWarrantySink.h"

#include "core/WarrantyRepository.h"

#include <QTimer>

namespace kestrova {

namespace {

// Presence is known without the bytes: an attachment that is absent, or assigned since the record
// was listed, needs no read.
bool holdsItsAttachments(const Warranty &warranty)
{
    // True when the record says its attachments are loaded, or when each photo it claims to have
    // has bytes in memory; a record with a receipt image but no receipt bytes and no loaded flag
    // gives false.
    return warranty.attachmentsLoaded() || ((!warranty.hasReceiptImage() || warranty.receiptImageData()) &&
                                            (!warranty.hasProductImage() || warranty.productImageData()));
}

} // namespace

RepositoryWarrantySink::RepositoryWarrantySink(WarrantyRepository &repository, const Clock &clock)
    : m_repository(repository)
    , m_clock(clock)
{
}

void RepositoryWarrantySink::insert(const QList<WarrantyDraft> &drafts, QObject *context, Done done)
{
    WarrantyList created;
    for (const WarrantyDraft &draft : drafts) {
        // Each draft becomes its own record stamped by the injected clock, and all of them go to
        // the repository in a single insertInBackground call.
        WarrantyPtr warranty = Warranty::create(draft.fields, m_clock);
        warranty->setReceiptImageData(draft.receiptImageData);
        warranty->setProductImageData(draft.productImageData);
        created.append(warranty);
    }
    m_repository.insertInBackground(created, context, answer(std::move(done)));
}

void RepositoryWarrantySink::update(const QUuid &id, const WarrantyDraft &values, QObject *context, Done done)
{
    const WarrantyPtr warranty = m_repository.find(id);
    // Moves done into a zero-delay timer on context, so a refusal reaches the caller from the
    // event loop like a store outcome, and not from inside update.
    const auto refuse = [context, &done](const QString &why) {
        QTimer::singleShot(0, context, [done = std::move(done), why] { done(Failure{why}); });
    };
    if (!warranty)
        return refuse(QStringLiteral("La garantie n'existe plus."));
    // The values' missing photo could be a removal or bytes never read: only the first may be saved.
    if (!holdsItsAttachments(*warranty))
        return refuse(attachmentsNotLoadedText());
    // The listed record takes the values once the store holds them.
    Warranty edited = *warranty;
    edited.setFields(values.fields);
    edited.setReceiptImageData(values.receiptImageData);
    edited.setProductImageData(values.productImageData);
    edited.setUpdatedAt(m_clock.now());
    m_repository.editInBackground(warranty, edited, context, answer(std::move(done)));
}

std::function<void(const StoreResult<> &)> RepositoryWarrantySink::answer(Done done)
{
    // Success answers done with an empty Result; a store error becomes a Failure carrying the
    // error's notSavedMessage text for the user.
    return [done = std::move(done)](const StoreResult<> &saved) {
        if (saved)
            done({});
        else
            done(Failure{saved.error().notSavedMessage()});
    };
}

Result<EditedWarranty> RepositoryWarrantySink::editedWarranty(const WarrantyPtr &warranty) const
{
    // Applies the same check as update, so a record opened for editing here would not be refused
    // later for unread photos.
    if (!holdsItsAttachments(*warranty))
        return Failure{attachmentsNotLoadedText()};
    return valuesOf(*warranty);
}

QString RepositoryWarrantySink::attachmentsNotLoadedText()
{
    return QString::fromUtf8("Les photos de cette garantie n'ont pas pu être lues : elle ne peut pas être "
                             "modifiée sans risquer de les perdre. Rouvrez la garantie pour réessayer.");
}

EditedWarranty RepositoryWarrantySink::valuesOf(const Warranty &warranty)
{
    // The image fields are copied as the record holds them, so an absent photo stays an empty
    // optional.
    return {warranty.id(),
            WarrantyDraft{warranty.fields(), warranty.receiptImageData(), warranty.productImageData()}};
}

} // namespace kestrova
