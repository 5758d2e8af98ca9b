#pragma once

#include "core/WarrantyFields.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kestrova {

// One stored warranty as the store keeps it, without its attachment bytes: listing never
// reads those, it only learns whether they are present.
struct StoredWarranty {
    QString id;
    WarrantyFields fields;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool hasReceiptImage = false;
    bool hasProductImage = false;
};

// The attachment bytes of one stored warranty, fetched when they are shown.
struct StoredAttachments {
    std::optional<QByteArray> receiptImageData;
    std::optional<QByteArray> productImageData;
};

// An attachment column to write (outer optional), holding bytes or none (inner optional).
using AttachmentWrite = std::optional<std::optional<QByteArray>>;

// One change of a transaction. An update writes an attachment column only when asked, so saving
// a record whose attachments were never loaded leaves the stored bytes alone.
struct StoreChange {
    enum class Kind { insert, update, remove };
    Kind kind = Kind::insert;
    StoredWarranty record;
    AttachmentWrite receiptImageData;
    AttachmentWrite productImageData;
};

} // namespace kestrova
