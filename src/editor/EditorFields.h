#pragma once

#include "editor/DurationDisplay.h"
#include "editor/WarrantyDraft.h"

#include <QLocale>

namespace kestrova {

// What the form shows, as the user sees and types it. Texts stay texts until saved.
struct EditorFields {
    QString name;
    QString brand;
    WarrantyCategory category = WarrantyCategory::other;
    QString customCategoryName;
    QString productReference;
    QDateTime purchaseDate;
    int warrantyMonths = 24;
    QString store;
    QString price;
    QString notes;
    DurationDisplay duration;
    std::optional<QByteArray> receiptImageData;
    std::optional<QByteArray> productImageData;

    static EditorFields forNew(const QDateTime &now);
    static EditorFields forEditing(const WarrantyDraft &stored, const QLocale &locale = QLocale());

    // Empty texts become absent values; nothing is trimmed, so a blank brand stays a blank.
    WarrantyDraft toDraft() const;

    friend bool operator==(const EditorFields &, const EditorFields &) = default;
};

} // namespace kestrova
