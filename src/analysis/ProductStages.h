#pragma once

#include "analysis/LinePriceRules.h"
#include "analysis/ProductInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

class DocumentLines;

// Lists the products of a document by trying one parser per layout in a fixed order:
// till ticket, part-number lines, coded invoice, coded receipt, then generic lines.
class ProductStages {
public:
    explicit ProductStages(const DocumentLines &document);

    // The first stage that finds a product gives the list; the generic stage is returned even empty.
    QList<ProductInfo> extractProducts() const;

    QList<ProductInfo> fullPartNumberLines() const;
    QList<ProductInfo> partNumberLinesWithLinePrice() const;
    QList<ProductInfo> partNumberBlocks() const;
    QList<ProductInfo> loosePartNumbers(const QList<double> &amounts) const;
    QList<ProductInfo> genericLines() const;

private:
    // A product of the part-number stages, or none when its cleaned name is too short.
    std::optional<ProductInfo> partNumberProduct(const QString &reference, const QString &rawName,
                                                 std::optional<double> price) const;
    // Products whose own lines name no brand take the document's, where the document names one
    // on a line that is no product's and holds no amount.
    QList<ProductInfo> withDocumentBrand(QList<ProductInfo> products) const;

    const DocumentLines &m_document;
};

} // namespace kestrova
