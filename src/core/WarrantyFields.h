#pragma once

#include "core/WarrantyCategory.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kestrova {

// The fields of a warranty that the user edits, in the order the record declares them. The
// record adds its identity, time stamps and attachments; the editor, the repository and the
// store each map this one type. Every member has its initial value here, so that a designated
// initializer names only what differs.
struct WarrantyFields {
    QString name = {};
    WarrantyCategory category = WarrantyCategory::other;
    QDateTime purchaseDate = {};
    int warrantyMonths = 24;
    QString store = {};
    double price = 0;
    QString notes = {};
    std::optional<QString> brand = {};
    std::optional<QString> productReference = {};
    std::optional<QString> customCategoryName = {};

    friend bool operator==(const WarrantyFields &, const WarrantyFields &) = default;
};

} // namespace kestrova
