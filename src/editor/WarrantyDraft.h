#pragma once

#include "core/WarrantyFields.h"

#include <QByteArray>
#include <QUuid>

#include <optional>

namespace kestrova {

// What the editor saves for one warranty: its fields and attachments; the store adds identity
// and time stamps.
struct WarrantyDraft {
    WarrantyFields fields;
    std::optional<QByteArray> receiptImageData;
    std::optional<QByteArray> productImageData;

    friend bool operator==(const WarrantyDraft &, const WarrantyDraft &) = default;
};

// A stored warranty opened for editing.
struct EditedWarranty {
    QUuid id;
    WarrantyDraft values;
};

} // namespace kestrova
