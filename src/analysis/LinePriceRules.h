#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

class DocumentLines;

// Prices of product lines on part-number invoices, whose columns of quantity, unit price,
// line total and VAT rate text recognition often spreads over several lines.
namespace LinePriceRules {

// The price that belongs to a part number (found case-sensitively) in the whole text.
std::optional<double> findLinePrice(const QString &reference, const QString &text);
std::optional<double> findLinePrice(const QString &reference, const DocumentLines &document);
// One price per priced line of the text, in line order, repeats kept.
QList<double> extractLinePrices(const QString &text);
// The price of one article block of a coded-article invoice.
std::optional<double> pickBlockPrice(const QStringList &lines);

} // namespace LinePriceRules

} // namespace kestrova
