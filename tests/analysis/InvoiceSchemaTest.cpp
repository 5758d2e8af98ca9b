/*
 * Checks the generation schemas of the invoice and product types and their conversion to and from
 * GeneratedContent. The helpers build a product's content with or without its warranty length. The
 * tests then compare the strict form, which requires every property, with the PartiallyGenerated
 * form, which accepts missing properties but still rejects a wrong type. Property order is checked
 * both in the schema and in the generated content.
 */
#include "AnalysisTestSupport.h"

#include "analysis/AIInvoiceData.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Names are collected in schema order, so comparing them with a list also checks the declared
// order of the properties.
QStringList propertyNames(const GenerationSchema &schema)
{
    QStringList names;
    for (const SchemaProperty &property : schema.properties)
        names.append(property.name);
    return names;
}

// Without withMonths, the content lacks only warrantyMonths. The tests below expect the strict
// form to reject that and the partial form to tolerate it. The price is set as a double, so its
// type check passes in both forms.
GeneratedContent productContent(bool withMonths)
{
    GeneratedContent content;
    content.setProperty(QStringLiteral("name"), u8("Abri bois ADRET"));
    content.setProperty(QStringLiteral("price"), 1366.96);
    if (withMonths)
        content.setProperty(QStringLiteral("warrantyMonths"), 24);
    content.setProperty(QStringLiteral("category"), u8("maison"));
    return content;
}

} // namespace

TEST(InvoiceSchema, PropertiesInTheirDeclaredOrder)
{
    EXPECT_EQ(propertyNames(AIInvoiceProduct::generationSchema()),
              u8Lines({"name", "price", "warrantyMonths", "category"}));
    EXPECT_EQ(propertyNames(AIInvoiceData::generationSchema()), u8Lines({"store", "products"}));
    // The products property's type names the product type in brackets rather than a plain scalar
    // type.
    EXPECT_EQ(AIInvoiceData::generationSchema().properties[1].type, u8("[AIInvoiceProduct]"));
    EXPECT_FALSE(AIInvoiceData::generationSchema().description.has_value());
    EXPECT_EQ(AIInvoiceData::generationSchema().properties[0].description,
              u8("Nom du magasin ou du vendeur émetteur de la facture"));
}

TEST(InvoiceSchema, MissingPropertyFailsOnlyTheCompleteForm)
{
    const auto complete = AIInvoiceProduct::fromGeneratedContent(productContent(false));
    ASSERT_FALSE(complete.ok());
    EXPECT_EQ(complete.error(),
              (GenerationError{GenerationError::missingProperty, QStringLiteral("warrantyMonths")}));

    const auto partial = AIInvoiceProduct::PartiallyGenerated::fromGeneratedContent(productContent(false));
    ASSERT_TRUE(partial.ok());
    const auto &product = *partial;
    EXPECT_FALSE(product.warrantyMonths.has_value());
    EXPECT_EQ(product.price, 1366.96);
    // The content here was built without an identifier, yet the partial form is expected to carry
    // a non-null id.
    EXPECT_FALSE(product.id.isNull());
}

TEST(InvoiceSchema, WrongTypeFailsBothForms)
{
    GeneratedContent content = productContent(true);
    // A price given as text, even text that reads like a number with a decimal comma, is reported
    // as a wrong type and not parsed; this fails the partial form as well as the strict one.
    content.setProperty(QStringLiteral("price"), u8("1366,96"));
    const auto complete = AIInvoiceProduct::fromGeneratedContent(content);
    ASSERT_FALSE(complete.ok());
    EXPECT_EQ(complete.error(), (GenerationError{GenerationError::wrongType, QStringLiteral("price")}));
    const auto partial = AIInvoiceProduct::PartiallyGenerated::fromGeneratedContent(content);
    ASSERT_FALSE(partial.ok());
    EXPECT_EQ(partial.error(), (GenerationError{GenerationError::wrongType, QStringLiteral("price")}));
}

TEST(InvoiceSchema, GeneratedContentRoundTripsInOrder)
{
    const AIInvoiceData invoice{u8("Leroy Merlin"),
                                {AIInvoiceProduct{u8("Abri bois"), 999.5, 24, u8("maison")}}};
    const GeneratedContent content = invoice.generatedContent();
    // Content built from a value carries no generation id, unlike the content constructed with an
    // explicit QUuid in the next test.
    EXPECT_FALSE(content.generationId().has_value());
    ASSERT_EQ(content.properties().size(), 2);
    EXPECT_EQ(content.properties()[0].name, u8("store"));
    const auto back = AIInvoiceData::fromGeneratedContent(content);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->products.at(0).price, 999.5);
}

TEST(InvoiceSchema, PartialFormKeepsTheGenerationIdentifier)
{
    const QUuid id = QUuid::createUuid();
    GeneratedContent content(id);
    content.setProperty(QStringLiteral("store"), u8("Castorama"));
    // Setting store a second time replaces the first value, so the partial form must read the
    // second store name.
    content.setProperty(QStringLiteral("store"), u8("Leroy Merlin"));
    const auto partial = AIInvoiceData::PartiallyGenerated::fromGeneratedContent(content);
    ASSERT_TRUE(partial.ok());
    EXPECT_EQ(partial->id, id);
    EXPECT_EQ(partial->store, u8("Leroy Merlin"));
    // products was never set, so the partial form leaves it absent rather than giving an empty
    // list.
    EXPECT_FALSE(partial->products.has_value());
}
