#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "editor/WarrantySink.h"
#include "platform/StoreFailure.h"

namespace kestrova {

class WarrantyRepository;

// Saves the editor's warranties through the windows' model context, which owns the outcome: a
// record is listed, or takes its new values, once the store holds it; a refused save leaves
// nothing behind, so a retry makes no duplicate, and is said even after the sheet has closed.
// It never reads the store itself: a record is edited only once its attachment bytes are here
// (read away from the interface thread by whoever shows it), since an edit saved without them
// would erase them.
class RepositoryWarrantySink final : public WarrantySink {
public:
    explicit RepositoryWarrantySink(WarrantyRepository &repository,
                                    const Clock &clock = SystemClock::instance());

    void insert(const QList<WarrantyDraft> &drafts, QObject *context, Done done) override;
    void update(const QUuid &id, const WarrantyDraft &values, QObject *context, Done done) override;

    // The record as the editor opens it; refused while its attachment bytes are not loaded.
    Result<EditedWarranty> editedWarranty(const WarrantyPtr &warranty) const;
    static QString attachmentsNotLoadedText();
    // The record's values as they are, attachments included only when loaded.
    static EditedWarranty valuesOf(const Warranty &warranty);

private:
    static std::function<void(const StoreResult<> &)> answer(Done done);

    WarrantyRepository &m_repository;
    const Clock &m_clock;
};

} // namespace kestrova
