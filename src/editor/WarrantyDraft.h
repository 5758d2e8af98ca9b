#pragma once

#include "core/WarrantyCategory.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace kestrova {

// The values the editor saves for one warranty; the store adds identity and time stamps.
struct WarrantyDraft {
    QString name;
    WarrantyCategory category = WarrantyCategory::other;
    QDateTime purchaseDate;
    int warrantyMonths = 24;
    QString store;
    double price = 0;
    QString notes;
    std::optional<QString> brand;
    std::optional<QString> productReference;
    std::optional<QString> customCategoryName;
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
