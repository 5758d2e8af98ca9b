#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kestrova {

// Declaration order is the listing order everywhere (sidebar, pickers, statistics).
enum class WarrantyCategory { phone, tv, appliance, computer, watch, audio, car, home, other, custom };

const QList<WarrantyCategory> &allWarrantyCategories();

// The raw value is the case name; it is what the store and the widget summary keep.
QString rawValue(WarrantyCategory category);
std::optional<WarrantyCategory> warrantyCategoryFromRawValue(const QString &raw);

QString displayName(WarrantyCategory category);
// Symbol name, mapped to an icon by the interface's icon provider.
QString iconName(WarrantyCategory category);
// Name of a standard colour ("blue", "purple", …); the theme gives its light and dark values.
QString colorName(WarrantyCategory category);

} // namespace kestrova
