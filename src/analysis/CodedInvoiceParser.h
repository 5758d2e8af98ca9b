#pragma once

#include "analysis/ProductInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace kestrova {

// Invoices with net prices whose articles stand under a code «0123-4567»: the code line,
// designation lines (maybe a brand line first), then amount lines.
namespace CodedInvoiceParser {

const QStringList &invoiceFooterWords();

QList<ProductInfo> parseCodedInvoice(const QStringList &lines);
// The product name and, when the first line is a lone word in capitals, the brand.
std::pair<QString, std::optional<QString>> buildDesignation(const QStringList &lines);
bool hasAnyPrefix(const QString &line, const QStringList &words);

} // namespace CodedInvoiceParser

} // namespace kestrova
