#pragma once

#include "analysis/GeneratedContent.h"
#include "analysis/GenerationSchema.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace kestrova {

// One product of an invoice as a language model would return it. Nothing asks a model yet:
// the declared schema is the contract.
struct AIInvoiceProduct {
    QString name;
    double price = 0;
    int warrantyMonths = 0;
    QString category;

    static const GenerationSchema &generationSchema();
    GeneratedContent generatedContent() const;
    static Result<AIInvoiceProduct, GenerationError> fromGeneratedContent(const GeneratedContent &content);

    // The streaming form: every property may still be missing.
    struct PartiallyGenerated {
        QUuid id;
        std::optional<QString> name;
        std::optional<double> price;
        std::optional<int> warrantyMonths;
        std::optional<QString> category;

        static Result<PartiallyGenerated, GenerationError>
        fromGeneratedContent(const GeneratedContent &content);
    };
};

} // namespace kestrova
