#include "analysis/ProductRow.h"

#include "analysis/Pattern.h"
#include "analysis/TextConventions.h"

#include <cmath>

namespace kestrova {

using namespace TextConventions;

namespace {

const Pattern kColumnWord("^(?:\\d+(?:[,.]\\d+)?%?|%)$");
const Pattern kDecimalAmount("^\\d+[,.]\\d{2}$");
const Pattern kLastGroup("^\\d{3}[,.]\\d{2}$");
const Pattern kGroup("^\\d{3}$");
const Pattern kLeadingGroup("^\\d{1,3}$");
const Pattern kRate("^\\d{1,2}(?:[,.]\\d{1,2})?%$");
const Pattern kRateNumber("^\\d{1,2}(?:[,.]\\d{1,2})?$");
// An amount read with one digit too many («158,533» for 158,33): a column, never a name's end.
const Pattern kMisreadAmount("^\\d+[,.]\\d{3}$");

const Pattern kTrailingAmounts("(?:\\s+\\d[\\d\\h]*[,.]\\d{2,3})+$");

// Rows end with a handful of columns; looking further only costs time.
constexpr qsizetype kMaxColumnWords = 12;
// The largest VAT rate, where a rate is printed as a plain amount after the prices.
constexpr double kHighestRate = 30;

struct Word {
    qsizetype start = 0;
    QString text;
    bool oneSpaceBefore = false;
};

QList<Word> wordsOf(const QString &row)
{
    QList<Word> words;
    qsizetype at = 0;
    while (at < row.size()) {
        const qsizetype gapStart = at;
        while (at < row.size() && isWhiteSpace(row.at(at)))
            ++at;
        const qsizetype start = at;
        while (at < row.size() && !isWhiteSpace(row.at(at)))
            ++at;
        if (at > start)
            words.append({start, row.mid(start, at - start), start - gapStart == 1});
    }
    return words;
}

// One reading of the columns, built from the left.
struct Reading {
    QList<double> amounts;
    int quantities = 0;
    double quantity = 1;
    int rates = 0;
    bool endsWithQuantity = false;
    bool quantityBeforeRate = false;
};

bool isMultipleOf(double total, double unit, std::optional<double> quantity)
{
    if (unit <= 0)
        return false;
    const double times = quantity ? *quantity : std::round(total / unit);
    return times >= 1 && times < 100 && std::abs(times * unit - total) < 0.005;
}

bool agrees(Reading &reading)
{
    if (reading.amounts.isEmpty() || reading.endsWithQuantity || reading.quantities > 1 || reading.rates > 1)
        return false;
    // «1 999,00 1 199,00 20,00»: the VAT rate column printed as an amount.
    // A small total equal to the unit price before it («16,58 19,90 19,90») is no rate.
    if (reading.rates == 0 && reading.amounts.size() >= 3 && reading.amounts.last() <= kHighestRate &&
        reading.amounts.last() != reading.amounts[reading.amounts.size() - 2]) {
        reading.amounts.removeLast();
        reading.rates = 1;
    }
    if (reading.amounts.size() > 3)
        return false;
    // Beside a lone amount a number before the rate cannot be told for a quantity: it stays in
    // the name («Forerunner 265 20 % 1 449,99»).
    if (reading.amounts.size() == 1)
        return reading.rates == 1 && !reading.quantityBeforeRate;
    const double total = reading.amounts.last();
    const std::optional<double> quantity =
        reading.quantities == 1 ? std::optional(reading.quantity) : std::nullopt;
    for (qsizetype i = 0; i + 1 < reading.amounts.size(); ++i) {
        if (isMultipleOf(total, reading.amounts[i], quantity))
            return true;
    }
    return false;
}

// Tries every way of reading words[at…] as columns; the first that agrees is kept.
// A person reads «1 299,00» as one amount first, so grouped amounts are tried before a quantity.
std::optional<Reading> readColumns(const QList<Word> &words, qsizetype at, Reading reading)
{
    // A reading that can no longer agree is given up at once, so a long run of numbers costs little.
    if (reading.quantities > 1 || reading.rates > 1 || reading.amounts.size() > 4)
        return std::nullopt;
    if (at == words.size())
        return agrees(reading) ? std::optional(reading) : std::nullopt;
    const QString &word = words[at].text;
    const auto next = [&](qsizetype to, Reading changed) {
        return readColumns(words, to, std::move(changed));
    };
    // A sign alone is a rate whose figures recognition lost («RB34T602ESA % 579,99 579,99»).
    const bool sign = word == u'%';
    if (kRate.matches(word) || sign ||
        (kRateNumber.matches(word) && at + 1 < words.size() && words[at + 1].text == u'%')) {
        Reading rate = reading;
        ++rate.rates;
        rate.endsWithQuantity = false;
        if (auto found = next(at + (kRate.matches(word) || sign ? 1 : 2), rate))
            return found;
    }
    const auto withAmount = [&](double value) {
        Reading amount = reading;
        amount.amounts.append(value);
        amount.endsWithQuantity = false;
        return amount;
    };
    if (kLeadingGroup.matches(word)) {
        QString digits = word;
        for (qsizetype j = at + 1; j < words.size() && words[j].oneSpaceBefore; ++j) {
            if (kLastGroup.matches(words[j].text)) {
                if (const auto value = readAmount(digits + words[j].text)) {
                    if (auto found = next(j + 1, withAmount(*value)))
                        return found;
                }
            }
            if (!kGroup.matches(words[j].text))
                break;
            digits += words[j].text;
        }
    }
    if (kDecimalAmount.matches(word)) {
        if (const auto value = readAmount(word))
            return next(at + 1, withAmount(*value));
    }
    if (kLeadingGroup.matches(word) && word.toInt() >= 1) {
        Reading quantity = reading;
        ++quantity.quantities;
        quantity.quantity = word.toInt();
        quantity.endsWithQuantity = true;
        quantity.quantityBeforeRate = reading.rates == 0;
        return next(at + 1, quantity);
    }
    return std::nullopt;
}

} // namespace

ProductRow::ProductRow(qsizetype columnsStart, QString name, QList<double> amounts)
    : m_columnsStart(columnsStart)
    , m_name(std::move(name))
    , m_amounts(std::move(amounts))
{
}

std::optional<ProductRow> ProductRow::read(const QString &row)
{
    const QList<Word> words = wordsOf(row);
    qsizetype first = words.size();
    while (first > 0 && words.size() - first < kMaxColumnWords && kColumnWord.matches(words[first - 1].text))
        --first;
    // The longest run of columns that agrees: a name's own last number («Charge 5») stays in
    // the name only when the columns do not add up with it.
    for (qsizetype start = first; start < words.size(); ++start) {
        if (auto reading = readColumns(words, start, {})) {
            qsizetype column = start;
            while (column > 0 && kMisreadAmount.matches(words[column - 1].text))
                --column;
            // A quantity read twice («SMS4HVI33E 1 1  807,50 807,50») is no end of the name.
            if (reading->quantities == 1 && column == start && column > 0 &&
                words[column - 1].text == words[column].text &&
                words[column].text.toInt() == reading->quantity)
                --column;
            const qsizetype at = words[column].start;
            return ProductRow(at, trimmedWhiteSpace(row.left(at)), reading->amounts);
        }
    }
    return std::nullopt;
}

QString ProductRow::withoutTrailingAmounts(const QString &name)
{
    const auto amounts = kTrailingAmounts.match(name);
    return amounts.hasMatch() ? trimmedWhiteSpace(name.left(amounts.capturedStart(0))) : name;
}

} // namespace kestrova
