/*
 * Finds money amounts in invoice text with regular expressions and reads their values through
 * readAmount. extractAmounts gathers distinct values from three patterns into an ordered set and
 * returns them largest first. findAmounts keeps where each comma-decimal amount stands in one
 * line. findTaxInclusiveAmounts pairs amounts related by 20 % VAT. isQuantityGluedToPrice checks
 * every written form of an amount against a quantity-then-price shape.
 */
#include "analysis/AmountRules.h"

#include "analysis/Pattern.h"
#include "analysis/TextConventions.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kestrova::AmountRules {

using namespace TextConventions;

namespace {

// This matches digits with optional space-separated groups of three, a comma or point, two
// decimals and no digit after. «1 234,56» and «12.50» match; «12,505» does not.
const Pattern kAmount("([0-9]+(?:\\h?[0-9]{3})*[,.][0-9]{2})(?![0-9])");
// These match amounts next to "eur" or "€", without thousands groups; the set merges them with
// those kAmount already found.
const Pattern kCurrencyAmounts[] = {
    {"eur\\s*([0-9]+[,.]\\d{2})", Pattern::CaseInsensitive},
    {"([0-9]+[,.]\\d{2})\\s*(?:€|eur)", Pattern::CaseInsensitive},
};
// An amount never begins in the decimals of the one before it: «199.99 799,99» (a comma misread as a
// point) is no 99 799,99; nor does a thousands group begin inside a number: «33339 333,33» (a unit
// price misread) is no 339 333,33.
const Pattern
    kLineAmount("(?<![.,])(?<![.,]\\d)(?<![.,]\\d\\d)(?:(?<!\\d)\\d{1,3}(?: \\d{3})+|\\d{1,3}),\\d{2}");
// One or two digits, a space, then three digits and two decimals make up the whole written amount:
// «1 807,50» splits into a quantity of 1 and a price of 807,50.
const Pattern kGluedQuantity("^\\d{1,2}\\h([0-9]{3}[,.][0-9]{2})$");

void collect(const Pattern &pattern, const QString &text, std::set<double> &values)
{
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.capturedStart(1) < 0)
            continue;
        // Spaces are removed before reading. Values of 0 or less and of 100000 or more are
        // dropped, and the set merges repeats.
        const auto value = readAmount(withoutWhiteSpace(match.captured(1)));
        if (value && *value > 0 && *value < 100000)
            values.insert(*value);
    }
}

QList<double> descending(const std::set<double> &values)
{
    // Reverse iteration over the ordered set gives the largest value first.
    return QList<double>(values.rbegin(), values.rend());
}

} // namespace

QList<double> extractAmounts(const QString &text)
{
    std::set<double> values;
    collect(kAmount, text, values);
    for (const Pattern &pattern : kCurrencyAmounts)
        collect(pattern, text, values);
    return descending(values);
}

QList<AmountMatch> findAmounts(const QString &line)
{
    QList<AmountMatch> amounts;
    auto it = kLineAmount.globalMatch(line);
    while (it.hasNext()) {
        const auto match = it.next();
        // The value is read with group spaces removed, while start and length keep the span as it
        // stands in the line.
        const auto value = readAmount(match.captured(0).remove(u' '));
        if (value)
            amounts.append({match.capturedStart(0), match.capturedLength(0), *value});
    }
    return amounts;
}

QList<double> findTaxInclusiveAmounts(const QList<double> &amounts)
{
    std::set<double> values;
    for (const double a : amounts) {
        // Only amounts strictly between 50 and 10000 are tried as tax-exclusive bases.
        if (!(a > 50 && a < 10000))
            continue;
        // For example, 100 gives 120. The first amount of the list within 0.5 of it, such as
        // 120,30, is kept, rounded to cents.
        const double target = roundToCents(a * 1.2);
        const auto found = std::find_if(amounts.begin(), amounts.end(),
                                        [target](double e) { return std::abs(e - target) < 0.5; });
        if (found != amounts.end())
            values.insert(roundToCents(*found));
    }
    return descending(values);
}

bool isQuantityGluedToPrice(double amount, double total, const QString &text)
{
    bool found = false;
    auto it = kAmount.globalMatch(text);
    while (it.hasNext()) {
        const QString written = it.next().captured(1);
        // Occurrences written with another value are skipped. The comparison is exact equality of
        // the read double.
        if (readAmount(withoutWhiteSpace(written)) != amount)
            continue;
        const auto glued = kGluedQuantity.match(written);
        const auto price = glued.hasMatch() ? readAmount(glued.captured(1)) : std::nullopt;
        // Any occurrence that is not quantity plus price, or whose price exceeds the total,
        // settles the answer as false at once.
        if (!price || *price > total)
            return false;
        found = true;
    }
    // The answer is also false when the amount is not written anywhere in the text.
    return found;
}

} // namespace kestrova::AmountRules
