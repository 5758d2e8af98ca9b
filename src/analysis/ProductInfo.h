#pragma once

#include "core/WarrantyCategory.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace kestrova {

// One purchased product found on a document; `id` is its identity in the editor's list.
struct ProductInfo {
    QUuid id = QUuid::createUuid();
    QString name;
    std::optional<QString> reference;
    std::optional<double> price;
    WarrantyCategory category = WarrantyCategory::other;
    std::optional<QString> brand;
    std::optional<int> warrantyMonths;
    bool isSelected = true;
};

} // namespace kestrova
