#pragma once

#include "analysis/AmountMatch.h"

#include <QList>
#include <QString>

namespace kestrova {

// Money amounts written the French way: decimal comma, spaces between groups of three digits.
namespace AmountRules {

// The distinct amounts of a text strictly between 0 and 100000, largest first.
QList<double> extractAmounts(const QString &text);
// The amounts of one line, in the order in which they stand.
QList<AmountMatch> findAmounts(const QString &line);
// The distinct amounts of the list that equal another amount of it plus 20 % VAT, largest first.
QList<double> findTaxInclusiveAmounts(const QList<double> &amounts);

} // namespace AmountRules

} // namespace kestrova
