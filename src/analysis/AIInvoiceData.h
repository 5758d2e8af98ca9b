#pragma once

#include "analysis/AIInvoiceProduct.h"

#include <QList>
#include <QString>

namespace kestrova {

// An invoice as a language model would return it: the store and the products bought.
struct AIInvoiceData {
    QString store;
    QList<AIInvoiceProduct> products;

    static const GenerationSchema &generationSchema();
    GeneratedContent generatedContent() const;
    static Result<AIInvoiceData, GenerationError> fromGeneratedContent(const GeneratedContent &content);

    struct PartiallyGenerated {
        QUuid id;
        std::optional<QString> store;
        std::optional<QList<AIInvoiceProduct::PartiallyGenerated>> products;

        static Result<PartiallyGenerated, GenerationError>
        fromGeneratedContent(const GeneratedContent &content);
    };
};

} // namespace kestrova
