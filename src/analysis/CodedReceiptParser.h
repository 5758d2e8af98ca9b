#pragma once

#include "analysis/ProductInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace kestrova {

// Receipts laid out as a table under a tax-inclusive header («Prix unitaire (TTC)») whose
// price lines carry a VAT rate («20 %») before the quantity and amounts.
namespace CodedReceiptParser {

const QStringList &receiptFooterWords();

QList<ProductInfo> parseCodedReceipt(const QStringList &lines);
// The price in one article's amount text, unrounded.
std::optional<double> lineAmount(const QString &text);
// The product name (none when empty) and the reference code that may start the designation.
std::pair<std::optional<QString>, std::optional<QString>> cleanDesignation(const QString &text);

} // namespace CodedReceiptParser

} // namespace kestrova
