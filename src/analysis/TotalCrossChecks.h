#pragma once

#include "analysis/ProductInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kestrova {

// A total line misread by text recognition, checked against the other amounts the document
// prints: one misread glyph of the total must not outweigh two figures that agree.
namespace TotalCrossChecks {

// A total read without its cents («TOTAL 668 90», the comma read as a space) takes them back
// from the same euros printed with cents elsewhere (the card payment line).
double withPrintedCents(double total, const QList<double> &amounts);
// The total before tax plus the VAT, when the products' prices add up to exactly that, is what
// was paid: a total line that says otherwise was misread (549,88 read as 249,88).
double agreeingWithTheLines(double total, const QString &lower, const QList<ProductInfo> &products);

// A product whose line prints another amount that makes the products add up to the total, where
// its own makes them miss it, takes that amount (a line total misread «59,99 29,99» on a
// quantity of one), or that amount with the document's VAT where it is the price before tax
// («49,99 29.99 29,99»). Only for a total printed twice or equal to the total before tax plus
// VAT, and only when one product alone can make the sum.
void priceAgreeingWithTheTotal(double total, const QString &lower, const QStringList &lines,
                               QList<ProductInfo> &products);

} // namespace TotalCrossChecks

} // namespace kestrova
