/*
 * Converts between the form's editable fields and a stored warranty draft. forNew starts a blank
 * form at a given moment. forEditing fills the form from a stored draft, formatting the price for
 * the locale and deriving the duration display from the stored months. toDraft goes the other way:
 * it parses the price text and turns empty optional texts into absent values.
 */
#include "editor/EditorFields.h"

#include "editor/PriceText.h"

namespace kestrova {

namespace {

// Only the exact empty string becomes absent; a text made of spaces is kept as given.
std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

EditorFields EditorFields::forNew(const QDateTime &now)
{
    EditorFields fields;
    fields.purchaseDate = now;
    return fields;
}

EditorFields EditorFields::forEditing(const WarrantyDraft &stored, const QLocale &locale)
{
    const WarrantyFields &values = stored.fields;
    EditorFields fields;
    fields.name = values.name;
    fields.brand = values.brand.value_or(QString());
    fields.category = values.category;
    fields.customCategoryName = values.customCategoryName.value_or(QString());
    fields.productReference = values.productReference.value_or(QString());
    fields.purchaseDate = values.purchaseDate;
    fields.warrantyMonths = values.warrantyMonths;
    fields.store = values.store;
    fields.price = PriceText::fromStored(values.price, locale);
    fields.notes = values.notes;
    fields.receiptImageData = stored.receiptImageData;
    fields.productImageData = stored.productImageData;
    // The display is derived from the stored months: 24 months shows as 2 years, and 18 months
    // shows as 18 months.
    fields.duration = DurationDisplay::forMonths(values.warrantyMonths);
    return fields;
}

WarrantyDraft EditorFields::toDraft() const
{
    WarrantyFields values{.name = name,
                          .category = category,
                          .purchaseDate = purchaseDate,
                          .warrantyMonths = warrantyMonths,
                          .store = store,
                          .price = PriceText::parse(price),
                          .notes = notes,
                          .brand = unlessEmpty(brand),
                          .productReference = unlessEmpty(productReference),
                          .customCategoryName = std::nullopt};
    // The custom category name is kept only while the category is custom. A name typed before
    // switching to another category is left out of the draft.
    if (category == WarrantyCategory::custom)
        values.customCategoryName = unlessEmpty(customCategoryName);
    return WarrantyDraft{values, receiptImageData, productImageData};
}

} // namespace kestrova
