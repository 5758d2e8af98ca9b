#include "analysis/TotalCrossChecks.h"

#include "analysis/Pattern.h"
#include "analysis/TextConventions.h"

#include <cmath>
#include <optional>

namespace kestrova::TotalCrossChecks {

using namespace TextConventions;

namespace {

const Pattern kTotalBeforeTax(
    "^\\s*total\\s*\\(?h\\.?t\\.?\\)?\\s*:?\\s*(?:eur\\s*)?([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})"
    "\\s*(?:€|eur)?\\s*$",
    Pattern::CaseInsensitive | Pattern::AnchorsMatchLines);
// The VAT line's amount is its last one, after the rate.
const Pattern
    kVatAmount("^\\s*(?:montant\\s*)?tva\\b[^\\n]*?([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})\\s*(?:€|eur)?\\s*$",
               Pattern::CaseInsensitive | Pattern::AnchorsMatchLines);

bool sameCents(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

// The one amount the pattern finds in the text; none when it finds none or several.
std::optional<double> onlyAmount(const Pattern &pattern, const QString &lower)
{
    std::optional<double> found;
    auto it = pattern.globalMatch(lower);
    while (it.hasNext()) {
        const auto value = readAmount(withoutWhiteSpace(it.next().captured(1)));
        if (!value || (found && !sameCents(*found, *value)))
            return std::nullopt;
        found = value;
    }
    return found;
}

} // namespace

double withPrintedCents(double total, const QList<double> &amounts)
{
    // Printed with its cents, «100,00» is among the amounts itself.
    if (total != std::floor(total) || amounts.contains(total))
        return total;
    std::optional<double> withCents;
    for (const double amount : amounts) {
        if (std::floor(amount) != total)
            continue;
        if (withCents)
            return total;
        withCents = amount;
    }
    return withCents.value_or(total);
}

double agreeingWithTheLines(double total, const QString &lower, const QList<ProductInfo> &products)
{
    if (products.isEmpty())
        return total;
    double lines = 0;
    for (const ProductInfo &product : products) {
        if (!product.price || *product.price <= 0)
            return total;
        lines += roundToCents(*product.price);
    }
    const auto beforeTax = onlyAmount(kTotalBeforeTax, lower);
    const auto vat = onlyAmount(kVatAmount, lower);
    if (!beforeTax || !vat)
        return total;
    const double taxed = roundToCents(*beforeTax + *vat);
    return sameCents(taxed, lines) ? taxed : total;
}

} // namespace kestrova::TotalCrossChecks
