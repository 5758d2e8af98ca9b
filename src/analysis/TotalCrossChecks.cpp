/*
 * Cross-checks a misread total against the other figures the document prints: the products'
 * prices, the total before tax plus the VAT, and the same amount printed on several lines. Each
 * public function either returns the total unchanged or a corrected value, or changes the price of
 * at most one product. Each check gives up and leaves things as they were when a figure is
 * missing, unreadable, or matched more than once. Whole-text checks run anchored multi-line
 * patterns over the document text, while per-line checks take each line's amounts from
 * AmountRules::findAmounts.
 */
#include "analysis/TotalCrossChecks.h"

#include "analysis/AmountRules.h"
#include "analysis/Pattern.h"
#include "analysis/ProductRow.h"
#include "analysis/TextConventions.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kestrova::TotalCrossChecks {

using namespace TextConventions;

namespace {

// Total before tax: «total», an optional «HT» with or without dots and brackets, an optional colon
// and «eur», then one amount alone at the end of its line. The amount's thousands may be split by
// a horizontal space, as in «1 234,56».
const Pattern kTotalBeforeTax(
    "^\\s*total\\s*\\(?h\\.?t\\.?\\)?\\s*:?\\s*(?:eur\\s*)?([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})"
    "\\s*(?:€|eur)?\\s*$",
    Pattern::CaseInsensitive | Pattern::AnchorsMatchLines);
// The VAT line's amount is its last one, after the rate.
const Pattern
    kVatAmount("^\\s*(?:montant\\s*)?tva\\b[^\\n]*?([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})\\s*(?:€|eur)?\\s*$",
               Pattern::CaseInsensitive | Pattern::AnchorsMatchLines);

// The rate of the document's VAT line («TVA 20 % 181,48»).
const Pattern kVatRate("^\\s*(?:montant\\s*)?tva\\s*(\\d{1,2}(?:[,.]\\d{1,2})?)\\s*%",
                       Pattern::CaseInsensitive | Pattern::AnchorsMatchLines);

// Two amounts agree when they are less than half a cent apart, so sums carrying binary rounding
// error still match their printed figure.
bool sameCents(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

// The one amount the pattern finds in the text; none when it finds none or several.
std::optional<double> onlyAmount(const Pattern &pattern, const QString &lower)
{
    // The same amount matched on several lines (a total printed twice) is kept; an unreadable
    // capture, or a second amount that differs, gives none.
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

// Each price is rounded to cents before it is added. Any missing, zero or negative price gives
// none, because a partial sum cannot be compared with a total.
std::optional<double> pricesSum(const QList<ProductInfo> &products)
{
    if (products.isEmpty())
        return std::nullopt;
    double sum = 0;
    for (const ProductInfo &product : products) {
        if (!product.price || *product.price <= 0)
            return std::nullopt;
        sum += roundToCents(*product.price);
    }
    return roundToCents(sum);
}

// For example, 458,23 before tax and 91,65 of VAT give 549,88; either figure missing or ambiguous
// gives none.
std::optional<double> taxedTotal(const QString &lower)
{
    const auto beforeTax = onlyAmount(kTotalBeforeTax, lower);
    const auto vat = onlyAmount(kVatAmount, lower);
    if (!beforeTax || !vat)
        return std::nullopt;
    return roundToCents(*beforeTax + *vat);
}

// Counts lines, not occurrences: «TOTAL 59,99» and «CB 59,99» make two, but one line printing
// 59,99 twice counts once.
bool printedTwice(double total, const QStringList &lines)
{
    int count = 0;
    for (const QString &line : lines) {
        const QList<AmountMatch> amounts = AmountRules::findAmounts(line);
        if (std::any_of(amounts.begin(), amounts.end(),
                        [total](const AmountMatch &amount) { return sameCents(amount.value, total); }))
            ++count;
    }
    return count >= 2;
}

// The other amount of a line printing the price that is the price plus the missing difference,
// printed as it is or before the document's VAT («49,99» before tax for 59,99).
std::optional<double> otherAmount(const QStringList &lines, double price, double difference,
                                  std::optional<double> rate)
{
    // Only lines printing the price are searched, and each of their amounts is tried as printed
    // and, with a rate, grossed up by it. Price 29,99, difference 30,00, rate 20: 49,99 × 1.2 =
    // 59,988, rounded to 59,99, and 59,99 − 29,99 = 30,00, so 59,99 is found. A second fitting
    // candidate on any line gives none.
    std::optional<double> found;
    for (const QString &line : lines) {
        const QList<AmountMatch> amounts = AmountRules::findAmounts(line);
        if (std::none_of(amounts.begin(), amounts.end(),
                         [price](const AmountMatch &amount) { return sameCents(amount.value, price); }))
            continue;
        for (const AmountMatch &amount : amounts) {
            QList<double> candidates = {amount.value};
            if (rate)
                candidates.append(roundToCents(amount.value * (1 + *rate / 100)));
            for (const double candidate : candidates) {
                if (!sameCents(candidate - price, difference))
                    continue;
                if (found)
                    return std::nullopt;
                found = candidate;
            }
        }
    }
    return found;
}

// Only the first VAT line with a percentage is read; no such line gives none.
std::optional<double> vatRate(const QString &lower)
{
    const auto match = kVatRate.match(lower);
    return match.hasMatch() ? readAmount(match.captured(1)) : std::nullopt;
}

} // namespace

// A total with cents, or printed as it is among the amounts, is kept. Otherwise the one amount
// with the same whole euros gives its cents: 668 with 668,90 among the amounts gives 668,90. Two
// such amounts keep 668.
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

// The taxed total replaces the total only when it exists and agrees with the price sum to the
// cent; otherwise the total comes back unchanged.
double agreeingWithTheLines(double total, const QString &lower, const QList<ProductInfo> &products)
{
    const auto lines = pricesSum(products);
    const auto taxed = taxedTotal(lower);
    return lines && taxed && sameCents(*taxed, *lines) ? *taxed : total;
}

// Does nothing when the prices already add up to the total, or when the total is neither equal to
// the taxed total nor printed on two lines. Otherwise each product is tried through otherAmount,
// and a second product that could also close the gap cancels the change.
void priceAgreeingWithTheTotal(double total, const QString &lower, const QStringList &lines,
                               QList<ProductInfo> &products)
{
    const auto sum = pricesSum(products);
    if (!sum || sameCents(*sum, total))
        return;
    const auto taxed = taxedTotal(lower);
    if (!(taxed && sameCents(*taxed, total)) && !printedTwice(total, lines))
        return;
    const double difference = roundToCents(total - *sum);
    const std::optional<double> rate = vatRate(lower);
    ProductInfo *mended = nullptr;
    std::optional<double> price;
    for (ProductInfo &product : products) {
        // Dereferencing is sound here: pricesSum succeeded above, so every product has a positive
        // price.
        const auto other = otherAmount(lines, roundToCents(*product.price), difference, rate);
        if (!other)
            continue;
        if (mended)
            return;
        mended = &product;
        price = other;
    }
    if (!mended)
        return;
    mended->price = price;
    // Columns that did not add up left their amounts in the name.
    mended->name = ProductRow::withoutTrailingAmounts(mended->name);
}

} // namespace kestrova::TotalCrossChecks
