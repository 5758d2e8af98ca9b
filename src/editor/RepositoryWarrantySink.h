#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "editor/WarrantySink.h"

namespace kestrova {

class WarrantyRepository;

// Saves the editor's warranties through the windows' model context. A failed save is undone
// in the context too: no new record stays listed, an edited record gets its values back, so
// neither the store nor the screen holds half a change and a retry makes no duplicate.
class RepositoryWarrantySink final : public WarrantySink {
public:
    explicit RepositoryWarrantySink(WarrantyRepository &repository,
                                    const Clock &clock = SystemClock::instance());

    Result<> insert(const QList<WarrantyDraft> &drafts) override;
    Result<> update(const QUuid &id, const WarrantyDraft &values) override;

    // The record as the editor opens it, its attachments read from the store first.
    EditedWarranty editedWarranty(const WarrantyPtr &warranty);
    // The record's values as they are, attachments included only when loaded.
    static EditedWarranty valuesOf(const Warranty &warranty);

private:
    WarrantyRepository &m_repository;
    const Clock &m_clock;
};

} // namespace kestrova
