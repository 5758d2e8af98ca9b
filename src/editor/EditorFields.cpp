#include "editor/EditorFields.h"

#include "editor/PriceText.h"

namespace kestrova {

namespace {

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
    EditorFields fields;
    fields.name = stored.name;
    fields.brand = stored.brand.value_or(QString());
    fields.category = stored.category;
    fields.customCategoryName = stored.customCategoryName.value_or(QString());
    fields.productReference = stored.productReference.value_or(QString());
    fields.purchaseDate = stored.purchaseDate;
    fields.warrantyMonths = stored.warrantyMonths;
    fields.store = stored.store;
    fields.price = PriceText::fromStored(stored.price, locale);
    fields.notes = stored.notes;
    fields.receiptImageData = stored.receiptImageData;
    fields.productImageData = stored.productImageData;
    fields.duration = DurationDisplay::forMonths(stored.warrantyMonths);
    return fields;
}

WarrantyDraft EditorFields::toDraft() const
{
    WarrantyDraft draft;
    draft.name = name;
    draft.category = category;
    draft.purchaseDate = purchaseDate;
    draft.warrantyMonths = warrantyMonths;
    draft.store = store;
    draft.price = PriceText::parse(price);
    draft.notes = notes;
    draft.brand = unlessEmpty(brand);
    draft.productReference = unlessEmpty(productReference);
    if (category == WarrantyCategory::custom)
        draft.customCategoryName = unlessEmpty(customCategoryName);
    draft.receiptImageData = receiptImageData;
    draft.productImageData = productImageData;
    return draft;
}

} // namespace kestrova
