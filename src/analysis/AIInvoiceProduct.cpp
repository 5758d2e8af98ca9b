/*
 * Converts one invoice product between its typed form and GeneratedContent, and declares the
 * schema of its four properties: name, price, warrantyMonths and category. The complete reader
 * requires all four with their declared types. The streaming reader takes each one that is present
 * and leaves the others unset. In both, an error from any property is returned in place of the
 * product.
 */
#include "analysis/AIInvoiceProduct.h"

namespace kestrova {

const GenerationSchema &AIInvoiceProduct::generationSchema()
{
    // The descriptions ask the model to write 0 when the price or warranty length cannot be found,
    // so a 0 in those fields means "not found" rather than "free" or "no cover". The category is
    // described as one of nine words, but nothing in this file checks it.
    static const GenerationSchema schema{
        QStringLiteral("AIInvoiceProduct"),
        std::nullopt,
        {
            {QStringLiteral("name"),
             QString::fromUtf8(
                 "Nom commercial court et lisible du produit (ex: 'Abri bois ADRET 28mm 4x3 toit "
                 "plat', 'PARADISIO 42mm Gazon Synthétique'), sans code article ni longues "
                 "spécifications techniques"),
             QStringLiteral("String")},
            {QStringLiteral("price"),
             QString::fromUtf8(
                 "Prix payé pour ce produit en euros, en nombre décimal (ex: 1366.96). Mettre 0 si "
                 "introuvable"),
             QStringLiteral("Double")},
            {QStringLiteral("warrantyMonths"),
             QString::fromUtf8(
                 "Durée de garantie de ce produit en mois (24 = 2 ans, 36 = 3 ans). Mettre 0 si non "
                 "indiquée"),
             QStringLiteral("Int")},
            {QStringLiteral("category"),
             QString::fromUtf8(
                 "Catégorie du produit, EXACTEMENT l'une de : telephone, ordinateur, television, "
                 "electromenager, audio, montre, auto, maison, autre. "
                 "(climatiseur/adoucisseur/chaudière = electromenager ; gazon/abri/terrasse = "
                 "maison)"),
             QStringLiteral("String")},
        }};
    return schema;
}

GeneratedContent AIInvoiceProduct::generatedContent() const
{
    GeneratedContent content;
    // These property names must match the schema and both readers; renaming one of them alone
    // breaks the round trip.
    content.setProperty(QStringLiteral("name"), name);
    content.setProperty(QStringLiteral("price"), price);
    content.setProperty(QStringLiteral("warrantyMonths"), warrantyMonths);
    content.setProperty(QStringLiteral("category"), category);
    return content;
}

Result<AIInvoiceProduct, GenerationError>
AIInvoiceProduct::fromGeneratedContent(const GeneratedContent &content)
{
    AIInvoiceProduct product;
    std::optional<GenerationError> error;
    // Each property is read in turn through the shared error, and any error makes the function
    // return it instead of the partly filled product.
    takeInto(content.required<QString>(QStringLiteral("name")), product.name, error);
    takeInto(content.required<double>(QStringLiteral("price")), product.price, error);
    takeInto(content.required<int>(QStringLiteral("warrantyMonths")), product.warrantyMonths, error);
    takeInto(content.required<QString>(QStringLiteral("category")), product.category, error);
    if (error)
        return *error;
    return product;
}

Result<AIInvoiceProduct::PartiallyGenerated, GenerationError>
AIInvoiceProduct::PartiallyGenerated::fromGeneratedContent(const GeneratedContent &content)
{
    // The content's generation id is taken, or a new random one made; the four properties start
    // unset.
    PartiallyGenerated product{content.generationId().value_or(QUuid::createUuid()), {}, {}, {}, {}};
    std::optional<GenerationError> error;
    takeInto(content.optional<QString>(QStringLiteral("name")), product.name, error);
    // A property that is absent stays nullopt, so a price not yet streamed differs from a price of
    // 0.
    takeInto(content.optional<double>(QStringLiteral("price")), product.price, error);
    takeInto(content.optional<int>(QStringLiteral("warrantyMonths")), product.warrantyMonths, error);
    takeInto(content.optional<QString>(QStringLiteral("category")), product.category, error);
    if (error)
        return *error;
    return product;
}

} // namespace kestrova
