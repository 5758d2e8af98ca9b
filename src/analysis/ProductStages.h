#pragma once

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
    // The brand the product's own text names; the document's brand when it names none.
    std::optional<QString> brandOf(const QString &ownText) const;

    const DocumentLines &m_document;
    std::optional<QString> m_documentBrand;
};

} // namespace kestrova
