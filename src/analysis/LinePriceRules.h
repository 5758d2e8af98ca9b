#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

class DocumentLines;

// A maker's part number: two or three capitals, then capitals and digits with at least one
// digit, a slash and a capital («MLY33FN/A»; current ones carry a digit inside their letter
// group, «MX2D3ZM/A», «MK0X3FN/A»).
inline constexpr char partNumberSource[] = "[A-Z]{2,3}[A-Z0-9]*\\d[A-Z0-9]*/[A-Z]";

// A pattern with the part number between `before` and `after`.
inline QString aroundPartNumber(const char *before, const char *after)
{
    return QLatin1String(before) + QLatin1String(partNumberSource) + QLatin1String(after);
}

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
