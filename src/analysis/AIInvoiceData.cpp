/*
 * Converts an invoice between its typed form and the generic GeneratedContent of a model's answer,
 * and declares the schema a model is asked to fill. The complete reader requires both properties
 * and turns each product entry into an AIInvoiceProduct through recordsOf. The streaming reader
 * accepts either property missing and reads products only when the list is present. In both
 * readers, an error gathered through takeInto is returned in place of the data.
 */
#include "analysis/AIInvoiceData.h"

namespace kestrova {

namespace {

const QString kProducts = QStringLiteral("products");

// Each entry of a list property must itself be generated content.
template <typename Record> Result<QList<Record>, GenerationError> recordsOf(const QVariantList &entries)
{
    QList<Record> records;
    for (const QVariant &entry : entries) {
        // An entry of any other type fails with wrongType naming products before its content is
        // read, and the first bad entry ends the loop.
        if (entry.metaType() != QMetaType::fromType<GeneratedContent>())
            return GenerationError{GenerationError::wrongType, kProducts};
        auto record = Record::fromGeneratedContent(entry.value<GeneratedContent>());
        // A product's own conversion error is passed on unchanged.
        if (!record)
            return record.error();
        records.append(std::move(record).value());
    }
    return records;
}

} // namespace

const GenerationSchema &AIInvoiceData::generationSchema()
{
    // The schema is built once, on the first call. The products property has the type of
    // AIInvoiceProduct in brackets, marking a list of them.
    static const GenerationSchema schema{
        QStringLiteral("AIInvoiceData"),
        std::nullopt,
        {
            {QStringLiteral("store"),
             QString::fromUtf8("Nom du magasin ou du vendeur émetteur de la facture"),
             QStringLiteral("String")},
            {kProducts,
             QString::fromUtf8(
                 "Liste des PRODUITS réellement achetés. Exclure absolument : main d'œuvre, pose, "
                 "installation, livraison, frais de port, éco-participation, lignes de TVA, "
                 "sous-totaux et totaux"),
             QStringLiteral("[AIInvoiceProduct]")},
        }};
    return schema;
}

GeneratedContent AIInvoiceData::generatedContent() const
{
    QVariantList entries;
    // Each product is nested as its own GeneratedContent inside a QVariant, the form recordsOf
    // checks for on the way back.
    for (const AIInvoiceProduct &product : products)
        entries.append(QVariant::fromValue(product.generatedContent()));
    GeneratedContent content;
    content.setProperty(QStringLiteral("store"), store);
    content.setProperty(kProducts, entries);
    return content;
}

Result<AIInvoiceData, GenerationError> AIInvoiceData::fromGeneratedContent(const GeneratedContent &content)
{
    AIInvoiceData data;
    std::optional<GenerationError> error;
    takeInto(content.required<QString>(QStringLiteral("store")), data.store, error);
    QVariantList entries;
    takeInto(content.required<QVariantList>(kProducts), entries, error);
    // Products are converted only when both properties were read without error, so entries is
    // never read after a failure.
    if (!error)
        takeInto(recordsOf<AIInvoiceProduct>(entries), data.products, error);
    if (error)
        return *error;
    return data;
}

Result<AIInvoiceData::PartiallyGenerated, GenerationError>
AIInvoiceData::PartiallyGenerated::fromGeneratedContent(const GeneratedContent &content)
{
    // The content's generation id is kept; when it has none, a new random one is made, so two
    // reads of id-less content get different ids.
    PartiallyGenerated data{content.generationId().value_or(QUuid::createUuid()), {}, {}};
    std::optional<GenerationError> error;
    takeInto(content.optional<QString>(QStringLiteral("store")), data.store, error);
    std::optional<QVariantList> entries;
    takeInto(content.optional<QVariantList>(kProducts), entries, error);
    // A missing list leaves products unset, while an empty list gives an empty one.
    if (!error && entries) {
        QList<AIInvoiceProduct::PartiallyGenerated> products;
        takeInto(recordsOf<AIInvoiceProduct::PartiallyGenerated>(*entries), products, error);
        // This is assigned even when recordsOf failed; the check below then returns the error
        // instead of the data.
        data.products = products;
    }
    if (error)
        return *error;
    return data;
}

} // namespace kestrova
