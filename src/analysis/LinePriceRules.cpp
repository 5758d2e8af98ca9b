/*
 * Reads product prices from invoice text whose columns recognition has scattered over several
 * lines. findLinePrice finds each occurrence of a part number and gathers up to six lines of its
 * block. It tries single-line rules in turn (quantity row, amount columns, euro-marked amount),
 * then a heuristic over every amount of the window. extractLinePrices takes the second value of
 * each numbered line that names no total. pickBlockPrice prefers an amount followed by a VAT-like
 * rate, else the largest amount of the block.
 */
#include "analysis/LinePriceRules.h"

#include "analysis/AmountRules.h"
#include "analysis/DocumentLines.h"
#include "analysis/LineTests.h"
#include "analysis/Pattern.h"
#include "analysis/ProductRow.h"
#include "analysis/TextConventions.h"

#include <algorithm>

namespace kestrova::LinePriceRules {

using namespace TextConventions;

namespace {

// Quantity, then three amounts; the third capture is the middle amount: «2 349,00 698,00 20,00»
// gives 698.
const Pattern
    kQuantityRule("\\b(\\d+)\\s+([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})\\s+([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})"
                  "\\s+([0-9]+[,.]\\d{2})\\b");
// The same columns without a quantity; the second capture is again the middle amount.
const Pattern kAmountsRule(
    "([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})\\s+([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})\\s+([0-9]+[,.]\\d{2})");
// An amount with the euro sign or «eur» before or after it; only one of the two captures is set.
const Pattern
    kCurrencyRule("(?:eur|€)\\s*([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})|([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})"
                  "\\s*(?:€|eur)",
                  Pattern::CaseInsensitive);
const Pattern kWindowAmount("([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})");
const Pattern kLineAmount("(\\d+[,.]\\d{2})");
const Pattern kPosition("^0{3,}\\d+(?:\\s|$)");
const Pattern kPartNumber(aroundPartNumber("", ""), Pattern::NoOptions, true);
// An amount with space-separated thousands, then a rate of one or two integer digits ending the
// line: «1 299,00 20,00».
const Pattern kBlockAmountAndRate("(\\d{1,3}(?: \\d{3})*,\\d{2})\\s+(\\d{1,2},\\d{2})\\s*$");

// Spaces and no-break spaces dropped, decimal comma read as a point.
std::optional<double> spacedAmount(const QString &text)
{
    return readAmount(withoutWhiteSpace(text));
}

// The bound is strict: «10,00» and «9,99» both give none.
std::optional<double> priceAbove10(const QString &text)
{
    const auto value = spacedAmount(text);
    return value && *value > 10 ? value : std::nullopt;
}

std::optional<double> linePrice(const QString &line)
{
    if (const auto match = kQuantityRule.match(line); match.hasMatch()) {
        if (const auto price = priceAbove10(match.captured(3)))
            return price;
    }
    if (const auto match = kAmountsRule.match(line); match.hasMatch()) {
        if (const auto price = priceAbove10(match.captured(2)))
            return price;
    }
    if (const auto match = kCurrencyRule.match(line); match.hasMatch())
        return priceAbove10(match.captured(match.capturedStart(1) >= 0 ? 1 : 2));
    return std::nullopt;
}

// The window's amounts line by line; columns that add up are read without a quantity glued to
// their first amount («1 699,00 699,00» is 699, not 1 699).
QList<double> windowValues(const QStringList &window)
{
    QList<double> values;
    for (const QString &line : window) {
        if (const auto row = ProductRow::read(line)) {
            values += row->amounts();
            continue;
        }
        auto it = kWindowAmount.globalMatch(line);
        while (it.hasNext()) {
            if (const auto value = spacedAmount(it.next().captured(1)))
                values.append(*value);
        }
    }
    return values;
}

std::optional<double> windowPrice(const QStringList &window)
{
    const QList<double> values = windowValues(window);
    const qsizetype n = values.size();
    if (n < 2)
        return std::nullopt;
    // Values above 0 and at most 30 count as small. The value just before the first small one wins
    // if above 10: [699, 20] gives 699.
    const auto isSmall = [](double v) { return v > 0 && v <= 30; };
    const auto firstSmall = std::find_if(values.begin(), values.end(), isSmall);
    const qsizetype k = std::distance(values.begin(), firstSmall);
    if (firstSmall != values.end() && k > 0 && values[k - 1] > 10)
        return roundToCents(values[k - 1]);
    // With a small last value, the one before it decides and the largest is never consulted: [12,
    // 15, 20] gives 15, as 12 is small at the start.
    if (isSmall(values[n - 1]))
        return values[n - 2] > 10 ? std::optional(roundToCents(values[n - 2])) : std::nullopt;
    // With no small value, the largest wins if above 10: [349, 698] gives 698.
    const auto largest = std::max_element(values.begin(), values.end());
    return *largest > 10 ? std::optional(roundToCents(*largest)) : std::nullopt;
}

// The block of a part number ends before the next position or part number, and before a total
// line: their amounts are no price of this block.
bool endsBlock(const QString &line)
{
    return kPosition.matches(line) || kPartNumber.matches(line) || LineTests::isTotalLine(line.toLower());
}

std::optional<double> occurrencePrice(const QStringList &lines, qsizetype index)
{
    QStringList window;
    // At most six lines, starting with the occurrence's own line.
    for (qsizetype i = index; i < std::min(lines.size(), index + 6); ++i) {
        const QString line = trimmedWhiteSpace(collapsedSpaces(lines[i]));
        // The first line is exempt, since it holds the part number that would otherwise end the
        // block at once.
        if (i > index && endsBlock(line))
            break;
        window.append(line);
    }
    for (const QString &line : window) {
        if (const auto price = linePrice(line))
            return price;
    }
    return windowPrice(window);
}

bool startsWithNumber(const QString &line)
{
    if (line.isEmpty())
        return false;
    // A leading surrogate pair is decoded whole. isNumber accepts any Unicode number category, not
    // only ASCII digits.
    const char32_t first = line.at(0).isHighSurrogate() && line.size() > 1
                               ? QChar::surrogateToUcs4(line.at(0), line.at(1))
                               : line.at(0).unicode();
    return QChar::isNumber(first);
}

// Only spaces and tabs are trimmed; other white space stays.
QString trimmedSpacesAndTabs(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text.at(start) == u' ' || text.at(start) == u'\t'))
        ++start;
    while (end > start && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\t'))
        --end;
    return text.mid(start, end - start);
}

} // namespace

std::optional<double> findLinePrice(const QString &reference, const QString &text)
{
    return findLinePrice(reference, DocumentLines(text));
}

std::optional<double> findLinePrice(const QString &reference, const DocumentLines &document)
{
    // An empty reference would match at every position, so it gives none at once.
    if (reference.isEmpty())
        return std::nullopt;
    // Searching the whole text finds the next line holding the reference without testing each line.
    qsizetype from = 0;
    while (true) {
        // QString::indexOf is case-sensitive by default, so the part number must match exactly.
        const qsizetype hit = document.text().indexOf(reference, from);
        if (hit < 0)
            return std::nullopt;
        const qsizetype line = document.lineAt(hit);
        if (const auto price = occurrencePrice(document.lines(), line))
            return price;
        // An occurrence on the last line with no price ends the search.
        if (line + 1 >= document.lines().size())
            return std::nullopt;
        // The search resumes at the next line, so further occurrences on a line already tried are
        // skipped.
        from = document.lineStart(line + 1);
    }
}

QList<double> extractLinePrices(const QString &text)
{
    QList<double> prices;
    for (const QString &raw : splitLines(text)) {
        const QString line = trimmedSpacesAndTabs(collapsedSpaces(raw));
        const QString lower = line.toLower();
        // These are substring tests on the lower-cased line; «à payer» must keep its accent here.
        if (lower.contains(QLatin1String("total")) || lower.contains(QLatin1String("ttc")) ||
            lower.contains(QLatin1String("montant")) || lower.contains(QString::fromUtf8("à payer")))
            continue;
        if (!startsWithNumber(line))
            continue;
        // Only the first two readable values matter. Columns that add up are read with their
        // thousands groups and without a quantity glued to them («1 1 299,00 1 299,00»).
        QList<double> values;
        if (const auto row = ProductRow::read(line)) {
            values = row->amounts();
        } else {
            auto it = kLineAmount.globalMatch(line);
            while (it.hasNext() && values.size() < 2) {
                if (const auto value = readAmount(it.next().captured(1)))
                    values.append(*value);
            }
        }
        // The second value is taken: «2 349,00 698,00», read by the amount pattern, gives [349,
        // 698] and so 698.
        if (values.size() >= 2 && values[1] > 10)
            prices.append(roundToCents(values[1]));
    }
    return prices;
}

std::optional<double> pickBlockPrice(const QStringList &lines)
{
    for (const QString &line : lines) {
        const auto match = kBlockAmountAndRate.match(line);
        if (!match.hasMatch())
            continue;
        const auto rate = readAmount(match.captured(2));
        // A rate above 30 means the trailing amount is not a rate, so the line is skipped.
        if (!rate || *rate > 30)
            continue;
        // Thousands spaces are removed before reading: «1 299,00» gives 1299.
        if (const auto amount = readAmount(match.captured(1).remove(u' ')))
            return amount;
    }
    std::optional<double> largest;
    for (const QString &line : lines) {
        // A quantity glued to a price («1 374,99 374,99») makes an amount never printed.
        QList<double> values;
        if (const auto row = ProductRow::read(line)) {
            values = row->amounts();
        } else {
            for (const AmountMatch &amount : AmountRules::findAmounts(line))
                values.append(amount.value);
        }
        for (const double value : values) {
            if (!largest || value > *largest)
                largest = value;
        }
    }
    // None only when no line of the block holds any amount.
    return largest;
}

} // namespace kestrova::LinePriceRules
