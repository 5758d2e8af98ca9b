/*
 * Compares the OCR text of a receipt with two references and keeps running counts. add takes the
 * exact transcription, a person's reading of the ticket and the OCR result. It finds which
 * transcription rows the OCR reproduced, then parses both texts with the same parser and compares
 * store, date, total and products. Finally it compares the parsed OCR result with the person's
 * reading, matching each product found to a printed one. Each step returns readable difference
 * lines and bumps member counters, which share, rowShare and parsedShare turn into percentages.
 */
#include "AccuracyTally.h"

#include "analysis/LineTests.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kestrova {

namespace {

QString shown(const std::optional<QString> &value)
{
    // An absent value shows as an em dash, so a missing field equals only another missing field.
    return value.value_or(QStringLiteral("—"));
}

QString shown(const std::optional<QDateTime> &value)
{
    // Only the ISO date is shown, so two times on the same day compare equal.
    return value ? value->date().toString(Qt::ISODate) : QStringLiteral("—");
}

QString shown(const std::optional<double> &value)
{
    // Two decimals, so 12.499 and 12.5 both show as 12.50.
    return value ? QString::number(*value, 'f', 2) : QStringLiteral("—");
}

QString shown(const QList<ProductInfo> &products)
{
    QStringList items;
    for (const ProductInfo &product : products)
        items.append(product.name + QStringLiteral(" (") + shown(product.brand) + QStringLiteral(") @ ") +
                     shown(product.price));
    // A product list compares unequal if any name, brand, price, order or count differs.
    return QLatin1Char('[') + items.join(QStringLiteral("; ")) + QLatin1Char(']');
}

QString shown(const QList<PersonReading::Product> &products)
{
    QStringList items;
    for (const PersonReading::Product &product : products)
        items.append(product.name + QStringLiteral(" (") + product.brand + QStringLiteral(") @ ") +
                     QString::number(product.price, 'f', 2));
    return QLatin1Char('[') + items.join(QStringLiteral("; ")) + QLatin1Char(']');
}

// The rules read no total line's amount at or below it.
constexpr double lowestStatedTotal = 10;

bool sameAmount(const std::optional<double> &read, double printed)
{
    // Within half a cent either way; an absent reading never matches.
    return read && std::abs(*read - printed) < 0.005;
}

QString folded(const QString &text)
{
    return text.simplified().toLower();
}

// A person takes a name for the printed one when it is the printed name or a part of it, such
// as the model without a ticket's category abbreviation.
bool sameName(const QString &read, const QString &printed)
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    const QString name = folded(read);
    // A part must hold at least three letters, so a short fragment is not taken for the name. An
    // empty read name matches only an empty printed one.
    return name == folded(printed) || (folded(printed).contains(name) && name.count(letter) >= 3);
}

// The printed product not yet taken that shares at least two words with the name read, and more
// than any other: a letter misread in a model («WGG244ZOFR») still names the same product.
qsizetype mostWordsShared(const QString &name, const PersonReading &person, const QList<bool> &taken)
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype best = -1;
    // Starting at 1 means at least two shared words are needed. A tie keeps the earlier product,
    // since only a strictly greater count replaces it.
    qsizetype bestShared = 1;
    for (qsizetype at = 0; at < person.products.size(); ++at) {
        if (taken[at])
            continue;
        const QStringList printed =
            LineTests::normalizeText(person.products[at].name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const qsizetype shared = std::count_if(words.begin(), words.end(),
                                               [&](const QString &word) { return printed.contains(word); });
        if (shared > bestShared) {
            best = at;
            bestShared = shared;
        }
    }
    return best;
}

// The printed product a product read stands for: the first not yet taken whose name holds the
// name read or is held by it (a name read may carry the row's price), else the one sharing most
// words with it, else the one at its place.
qsizetype printedProductOf(const ProductInfo &product, const PersonReading &person, const QList<bool> &taken,
                           qsizetype place)
{
    // Accents folded away too: a letter misread there still names the same product.
    const QString name = LineTests::normalizeText(product.name).trimmed();
    for (qsizetype at = 0; at < person.products.size(); ++at) {
        const QString printed = LineTests::normalizeText(person.products[at].name).trimmed();
        // The first untaken match in printed order wins. The empty-name guard matters because
        // every string contains an empty one.
        if (!taken[at] && !name.isEmpty() && (printed.contains(name) || name.contains(printed)))
            return at;
    }
    if (const qsizetype closest = mostWordsShared(name, person, taken); closest >= 0)
        return closest;
    // Falls back on the same index, or −1 when that index is past the end or already taken.
    return place < person.products.size() && !taken[place] ? place : -1;
}

// A column's text where the printed name has none: an amount, a VAT rate, or digits after it.
bool holdsColumn(const QString &name, const QString &printed)
{
    static const QRegularExpression amountOrRate(QStringLiteral("\\d[,.]\\d|%"));
    static const QRegularExpression columnsOnly(QStringLiteral("^[\\d\\s,.%€]+$"));
    const QString read = name.simplified();
    const QString shown = printed.simplified();
    if (read.contains(amountOrRate) && !shown.contains(amountOrRate))
        return true;
    // Otherwise the read name must be the printed one followed only by digits, spaces, separators,
    // % or €; for example, "Kettle 2" read for a printed "Kettle".
    return read.startsWith(shown) && read.size() > shown.size() &&
           read.mid(shown.size()).contains(columnsOnly);
}

// A name cut to the brand or to the first word of a longer printed name.
bool cutShort(const QString &name, const PersonReading::Product &printed)
{
    const QString read = folded(name);
    const QStringList words = folded(printed.name).split(QLatin1Char(' '));
    // Only a printed name of more than one word can be cut short. The brand is compared only when
    // one is printed.
    return words.size() > 1 && read != folded(printed.name) &&
           (read == words.first() || (!printed.brand.isEmpty() && read == folded(printed.brand)));
}

bool pricedAsPrinted(const std::optional<double> &price, const PersonReading::Product &printed)
{
    // No price read is not held against the product; a price read must match the printed price or
    // one of its other prices.
    if (!price || sameAmount(price, printed.price))
        return true;
    return std::any_of(printed.otherPrices.begin(), printed.otherPrices.end(),
                       [&](double other) { return sameAmount(price, other); });
}

bool ruled(const QString &name)
{
    // Such names are only counted in m_ruledNames and are never reported as differences.
    return name.contains(QLatin1Char('|')) || name.contains(QLatin1Char('['));
}

} // namespace

AccuracyTally::AccuracyTally(const OCRService &parser)
    : m_parser(parser)
{
}

QStringList AccuracyTally::add(const QString &truth, const PersonReading &person, const DocumentText &read)
{
    // Every call counts a document, even a failed one. An error or whitespace-only text also
    // counts as empty.
    ++m_documents;
    if (!read || read->trimmed().isEmpty())
        ++m_empty;
    // A failed reading is compared as empty text, so every truth row is reported missed, and its
    // error is put first in the list.
    const QString readText = read ? *read : QString();
    const ParsedWarrantyInfo found = m_parser.parseWarrantyInfo(readText);
    QStringList differences = missedRows(truth, readText);
    const QStringList parse = parseDifferences(truth, found);
    // Counts documents whose parsed fields match those parsed from the transcription, whatever the
    // rows or the person's reading say.
    if (parse.isEmpty())
        ++m_parsed;
    differences += parse;
    differences += personDifferences(person, found);
    if (!read)
        differences.prepend(QStringLiteral("error: ") + errorDescription(read.error()));
    return differences;
}

double AccuracyTally::share(int count) const
{
    // Percentage of documents, 0 before any are added; 7 of 20 gives 35.
    return m_documents == 0 ? 0 : 100.0 * count / m_documents;
}

double AccuracyTally::rowShare() const
{
    return m_rows == 0 ? 0 : 100.0 * m_exactRows / m_rows;
}

double AccuracyTally::parsedShare() const
{
    return share(m_parsed);
}

QStringList AccuracyTally::missedRows(const QString &truth, const QString &read)
{
    // Spacing is not what the rows are read for; a wider gap may stand between columns.
    QStringList remaining;
    for (const QString &row : read.split(QLatin1Char('\n')))
        remaining.append(row.simplified());
    QStringList missed;
    for (const QString &row : truth.split(QLatin1Char('\n'))) {
        ++m_rows;
        // removeOne takes a matched OCR row out, so two identical truth rows need two identical
        // OCR rows; the order of rows plays no part.
        if (remaining.removeOne(row.simplified()))
            ++m_exactRows;
        else
            missed.append(QStringLiteral("row: ") + row);
    }
    return missed;
}

QStringList AccuracyTally::parseDifferences(const QString &truth, const ParsedWarrantyInfo &found) const
{
    // Parsing the transcription with the same parser isolates the effect of OCR errors on the
    // parse.
    const ParsedWarrantyInfo expected = m_parser.parseWarrantyInfo(truth);
    QStringList differences;
    const auto compare = [&differences](const char *what, const QString &wanted, const QString &got) {
        if (wanted != got)
            differences.append(QStringLiteral("%1: %2 ≠ %3").arg(QLatin1String(what), got, wanted));
    };
    compare("store", shown(expected.store), shown(found.store));
    compare("date", shown(expected.purchaseDate), shown(found.purchaseDate));
    compare("total", shown(expected.price), shown(found.price));
    compare("products", shown(expected.products), shown(found.products));
    return differences;
}

QStringList AccuracyTally::personDifferences(const PersonReading &person, const ParsedWarrantyInfo &found)
{
    QStringList differences;
    // Compared after whitespace folding but case-sensitively; a missing store always differs.
    if (!found.store || found.store->simplified() != person.store.simplified())
        differences.append(QStringLiteral("person store: %1 ≠ %2").arg(shown(found.store), person.store));
    if (!found.purchaseDate || found.purchaseDate->date() != person.date)
        differences.append(QStringLiteral("person date: %1 ≠ %2")
                               .arg(shown(found.purchaseDate), person.date.toString(Qt::ISODate)));
    const bool totalAgrees = sameAmount(found.price, person.total);
    if (totalAgrees)
        ++m_personTotals;
    else
        differences.append(
            QStringLiteral("person total: %1 ≠ %2").arg(shown(found.price)).arg(person.total, 0, 'f', 2));
    // Agreement needs store, date and total. A miss where the person's total is at or below
    // lowestStatedTotal is tallied separately.
    if (differences.isEmpty())
        ++m_personAgreed;
    else if (person.total <= lowestStatedTotal)
        ++m_personMissesUnderFloor;
    // Product differences count in m_personProducts but do not affect m_personAgreed.
    const QStringList products = productDifferences(person, found);
    if (products.isEmpty())
        ++m_personProducts;
    return differences + products;
}

QStringList AccuracyTally::productDifferences(const PersonReading &person, const ParsedWarrantyInfo &found)
{
    QStringList differences;
    QStringList wrong;
    bool agree = found.products.size() == person.products.size();
    // Each printed product can be claimed by at most one product found.
    QList<bool> taken(person.products.size(), false);
    for (qsizetype i = 0; i < found.products.size(); ++i) {
        const ProductInfo &product = found.products[i];
        if (ruled(product.name))
            ++m_ruledNames;
        const qsizetype at = printedProductOf(product, person, taken, i);
        if (at < 0) {
            agree = false;
            wrong.append(product.name + QStringLiteral(": printed nowhere"));
            continue;
        }
        taken[at] = true;
        const PersonReading::Product &printed = person.products[at];
        if (holdsColumn(product.name, printed.name))
            wrong.append(product.name + QStringLiteral(": holds a column"));
        if (cutShort(product.name, printed))
            wrong.append(product.name + QStringLiteral(": cut to a word"));
        if (!pricedAsPrinted(product.price, printed))
            wrong.append(product.name + QStringLiteral(": price not printed for it"));
        if (printed.brandless && product.brand)
            wrong.append(product.name + QStringLiteral(": brand of another line"));
        // With no printed brand, the brand is right unless the product is brandless and a brand
        // was read; otherwise the read brand must equal the printed one, ignoring case.
        const bool brandRight =
            printed.brand.isEmpty()
                ? !(printed.brandless && product.brand)
                : product.brand && product.brand->compare(printed.brand, Qt::CaseInsensitive) == 0;
        // Brands are counted on the products found: a product not found has no brand to be wrong.
        if (!printed.brand.isEmpty()) {
            ++m_namedBrands;
            m_rightBrands += brandRight ? 1 : 0;
        }
        if (!brandRight)
            differences.append(QStringLiteral("person brand: %1 (%2) ≠ %3")
                                   .arg(product.name, shown(product.brand), printed.brand));
        // at == i rejects a product matched out of order, even when its name matched.
        agree = agree && at == i && brandRight && sameName(product.name, printed.name) &&
                sameAmount(product.price, printed.price);
    }
    if (!agree)
        differences.append(
            QStringLiteral("person products: %1 ≠ %2").arg(shown(found.products), shown(person.products)));
    if (!wrong.isEmpty()) {
        // Counted once per document, however many products are plainly wrong.
        ++m_plainlyWrong;
        differences.append(QStringLiteral("plainly wrong: ") + wrong.join(QStringLiteral("; ")));
    }
    return differences;
}

} // namespace kestrova
