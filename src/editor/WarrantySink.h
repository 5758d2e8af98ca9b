#pragma once

#include "editor/WarrantyDraft.h"
#include "platform/Result.h"

#include <QList>
#include <QObject>

#include <functional>

namespace kestrova {

// Where the editor's warranties go. Each call is one transaction: on failure nothing of it
// is stored, and the failure's description is for the user. The outcome reaches `done` from the
// event loop once the store holds the change or refused it, unless `context` is gone by then.
class WarrantySink {
public:
    using Done = std::function<void(const Result<> &saved)>;
    virtual ~WarrantySink() = default;
    virtual void insert(const QList<WarrantyDraft> &drafts, QObject *context, Done done) = 0;
    virtual void update(const QUuid &id, const WarrantyDraft &values, QObject *context, Done done) = 0;
};

} // namespace kestrova
