#pragma once

#include "analysis/ProductInfo.h"
#include "core/WarrantyCategory.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kestrova {

// What one parse of a document found; whatever no rule found stays empty.
struct ParsedWarrantyInfo {
    std::optional<QString> productName;
    std::optional<QString> store;
    std::optional<QDateTime> purchaseDate;
    std::optional<double> price;
    std::optional<WarrantyCategory> category;
    std::optional<int> warrantyMonths;
    QList<ProductInfo> products;
};

} // namespace kestrova
