#pragma once

#include "editor/WarrantyDraft.h"

#include <QList>
#include <QString>

#include <optional>

namespace kestrova {

// Where the editor's warranties go. Each call is one transaction: on failure nothing of it
// is stored, and the error's description comes back for the user.
class WarrantySink {
public:
    virtual ~WarrantySink() = default;
    virtual std::optional<QString> insert(const QList<WarrantyDraft> &drafts) = 0;
    virtual std::optional<QString> update(const QUuid &id, const WarrantyDraft &values) = 0;
};

} // namespace kestrova
