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
// Whether the amount only appears in the text as a quantity of one or two digits glued to a
// price within the total: with a total of 807,50, «1 807,50» is one of 807,50.
bool isQuantityGluedToPrice(double amount, double total, const QString &text);

} // namespace AmountRules

} // namespace kestrova
