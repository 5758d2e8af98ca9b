/*
 * Maps each warranty category to its stored raw name, French display name, icon symbol and colour
 * name through one constant table. It also lists the categories in table order. Every lookup by
 * category indexes the table by the enumerator's numeric value, while the reverse lookup from a
 * raw name scans the table.
 */
#include "core/WarrantyCategory.h"

#include <array>

namespace kestrova {

namespace {

struct CategoryTraits {
    WarrantyCategory category;
    const char *raw;
    const char *displayName;
    const char *icon;
    const char *color;
};

// Rows must stay in the enum's declaration order, one per enumerator. traits() indexes by the
// enumerator's value, so a reordered or missing row would return another category's traits.
constexpr std::array<CategoryTraits, 10> kTraits{{
    {WarrantyCategory::phone, "phone", "Téléphone", "iphone", "blue"},
    {WarrantyCategory::tv, "tv", "TV / Écran", "tv", "purple"},
    {WarrantyCategory::appliance, "appliance", "Électroménager", "refrigerator", "orange"},
    {WarrantyCategory::computer, "computer", "Ordinateur", "laptopcomputer", "green"},
    {WarrantyCategory::watch, "watch", "Montre", "applewatch", "pink"},
    {WarrantyCategory::audio, "audio", "Audio", "headphones", "cyan"},
    {WarrantyCategory::car, "car", "Auto / Moto", "car", "red"},
    {WarrantyCategory::home, "home", "Maison / Jardin", "house", "brown"},
    {WarrantyCategory::other, "other", "Autre", "shippingbox", "gray"},
    {WarrantyCategory::custom, "custom", "Personnalisée", "tag", "indigo"},
}};

// There is no range check: only the ten enumerators give valid indices.
const CategoryTraits &traits(WarrantyCategory category)
{
    return kTraits[static_cast<std::size_t>(category)];
}

} // namespace

const QList<WarrantyCategory> &allWarrantyCategories()
{
    // Built once, on the first call, in table order.
    static const QList<WarrantyCategory> all = [] {
        QList<WarrantyCategory> list;
        for (const auto &t : kTraits)
            list.append(t.category);
        return list;
    }();
    return all;
}

QString rawValue(WarrantyCategory category)
{
    return QString::fromLatin1(traits(category).raw);
}

std::optional<WarrantyCategory> warrantyCategoryFromRawValue(const QString &raw)
{
    // Exact, case-sensitive match against the raw names. An unknown or empty string gives none
    // rather than a default category.
    for (const auto &t : kTraits) {
        if (raw == QLatin1String(t.raw))
            return t.category;
    }
    return std::nullopt;
}

QString displayName(WarrantyCategory category)
{
    return QString::fromUtf8(traits(category).displayName);
}

QString iconName(WarrantyCategory category)
{
    return QString::fromLatin1(traits(category).icon);
}

QString colorName(WarrantyCategory category)
{
    return QString::fromLatin1(traits(category).color);
}

} // namespace kestrova
