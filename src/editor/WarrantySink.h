#pragma once

#include "editor/WarrantyDraft.h"
#include "platform/Result.h"

#include <QList>

namespace kestrova {

// Where the editor's warranties go. Each call is one transaction: on failure nothing of it
// is stored, and the failure's description is for the user.
class WarrantySink {
public:
    virtual ~WarrantySink() = default;
    virtual Result<> insert(const QList<WarrantyDraft> &drafts) = 0;
    virtual Result<> update(const QUuid &id, const WarrantyDraft &values) = 0;
};

} // namespace kestrova
