#include "analysis/ProductStages.h"

#include "analysis/AmountRules.h"
#include "analysis/CodedInvoiceParser.h"
#include "analysis/CodedReceiptParser.h"
#include "analysis/DocumentLines.h"
#include "analysis/LinePriceRules.h"
#include "analysis/LineTests.h"
#include "analysis/Pattern.h"
#include "analysis/ProductNameCleaner.h"
#include "analysis/ProductRow.h"
#include "analysis/TextConventions.h"
#include "analysis/TillTicketParser.h"
#include "analysis/WarrantyKnowledgeBase.h"

#include <algorithm>

namespace kestrova {

using namespace TextConventions;

namespace {

const Pattern kFullPartNumberLine(aroundPartNumber("0{3,}\\d+\\s+(",
                                                   ")\\s+(.+?)\\s+(\\d+)\\s+([0-9]+[,.]\\d{2})"
                                                   "\\s+([0-9]+[,.]\\d{2})\\s+([0-9]+[,.]\\d{2})"),
                                  Pattern::NoOptions, true);
const Pattern kPartNumberLine(aroundPartNumber("0{3,}\\d+\\s+(", ")\\s+(.+?)(?:\\s*$|\\s+Pays)"),
                              Pattern::AnchorsMatchLines, true);
const Pattern kZerosLine("^0{3,}\\d+$");
const Pattern kBlockPartNumber(aroundPartNumber("^(", ")\\s+(.+)"), Pattern::NoOptions, true);
const Pattern kBlockPriceLine("\\b\\d+\\s+([0-9]+[,.]\\d{2})\\s+([0-9]+[,.]\\d{2})\\s+([0-9]+[,.]\\d{2})");
const Pattern kLoosePartNumber(aroundPartNumber("(", ")\\s+([A-Z][A-Za-z0-9\\s/\\-\\(\\)]+?)(?:\\s+Pays|$)"),
                               Pattern::AnchorsMatchLines, true);
// An amount over a thousand keeps its thousands group («TV LG OLED55C3 1 299,00»); a quantity of
// one may be read as a letter of its shape («L Aspirateur Dyson V15 Detect … 699,00»), or lost.
const Pattern kGenericLine("^\\h*(?:(?:\\d+|[lIL|])\\h+)?(.+?)\\s+([0-9]{1,3}(?:\\h[0-9]{3})+[,.]\\d{2}|[0-9]"
                           "+[,.]\\d{2})\\s*€?\\s*$",
                           Pattern::AnchorsMatchLines);
// A quantity of one read as a letter of its shape, alone before a block's price columns.
const Pattern kOneReadAsALetter("^[lIL|]$");
// A designation's second line that begins with a figure and its unit («16 Go / …», «55 pouces»).
const Pattern kFigureWithUnit("^\\s*\\d+\\s*(?:go|to|gb|tb|pouces|po|kg|cm|mm|w|mah|hz|tours)\\b",
                              Pattern::CaseInsensitive);

// Country-of-origin columns follow the designation.
QString cutAtPays(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1String("Pays"));
    return trimmedWhiteSpace(at < 0 ? text : text.left(at));
}

bool hasReference(const QList<ProductInfo> &products, const QString &reference)
{
    return std::any_of(products.begin(), products.end(),
                       [&](const ProductInfo &product) { return product.reference == reference; });
}

// The abbreviations are written in capitals («IPAD AIR»); a name written out («iPad Air 11 M2»)
// is already what a person reads and is kept whole.
QString displayName(const QString &rawName)
{
    const QString firstWord = rawName.section(u' ', 0, 0);
    return firstWord == firstWord.toUpper() ? ProductNameCleaner::cleanProductName(rawName) : rawName;
}

// The designation's first line, when the line above holds text and no amount.
QString withDesignationAbove(const DocumentLines &document, qsizetype position, const QString &rest)
{
    const qsizetype line = document.lineAt(position);
    if (line == 0)
        return rest;
    const QString above = trimmedWhiteSpace(document.lines()[line - 1]);
    if (!LineTests::isPlausibleProductName(above) || !AmountRules::findAmounts(above).isEmpty())
        return rest;
    return above + u' ' + rest;
}

// The largest amount printed on a total line: no product costs more.
std::optional<double> largestTotal(const QStringList &lines)
{
    std::optional<double> largest;
    for (const QString &line : lines) {
        if (!LineTests::isTotalLine(line.toLower()))
            continue;
        for (const AmountMatch &amount : AmountRules::findAmounts(line)) {
            if (!largest || amount.value > *largest)
                largest = amount.value;
        }
    }
    return largest;
}

struct PendingItem {
    std::optional<QString> reference;
    std::optional<QString> rawName;
    std::optional<double> price;
};

} // namespace

ProductStages::ProductStages(const DocumentLines &document)
    : m_document(document)
{
}

QList<ProductInfo> ProductStages::extractProducts() const
{
    const QStringList &lines = m_document.lines();
    if (m_document.text().contains(QLatin1String("electro depot"), Qt::CaseInsensitive)) {
        if (auto products = TillTicketParser::parseElectroDepotTicket(lines); !products.isEmpty())
            return products;
    }
    const QList<double> amounts =
        AmountRules::extractAmounts(LineTests::withoutLegalMentions(m_document.text()));
    if (auto products = fullPartNumberLines(); !products.isEmpty())
        return withDocumentBrand(products);
    if (auto products = partNumberLinesWithLinePrice(); !products.isEmpty())
        return withDocumentBrand(products);
    if (auto products = partNumberBlocks(); !products.isEmpty())
        return withDocumentBrand(products);
    if (auto products = loosePartNumbers(amounts); !products.isEmpty())
        return withDocumentBrand(products);
    if (auto products = CodedInvoiceParser::parseCodedInvoice(lines); !products.isEmpty())
        return products;
    if (auto products = CodedReceiptParser::parseCodedReceipt(lines); !products.isEmpty())
        return products;
    return withDocumentBrand(genericLines());
}

std::optional<ProductInfo> ProductStages::partNumberProduct(const QString &reference, const QString &rawName,
                                                            std::optional<double> price) const
{
    const QString name = displayName(rawName);
    if (characterCount(name) < 3)
        return std::nullopt;
    ProductInfo product;
    product.name = name;
    product.reference = reference;
    product.price = price;
    product.category = WarrantyKnowledgeBase::detectCategory(name.toLower() + u' ' + rawName.toLower());
    product.brand = WarrantyKnowledgeBase::detectProductBrand(name.toLower() + u' ' + rawName.toLower());
    return product;
}

QList<ProductInfo> ProductStages::withDocumentBrand(QList<ProductInfo> products) const
{
    // A brand read on a product's own line is that product's, not the document's.
    const auto namesProduct = [&](const QString &line) {
        const QString trimmed = trimmedWhiteSpace(line);
        return std::any_of(products.begin(), products.end(), [&](const ProductInfo &product) {
            return (product.reference && trimmed.contains(*product.reference)) ||
                   (!product.name.isEmpty() && trimmed.contains(product.name)) ||
                   (characterCount(trimmed) >= 3 && product.name.contains(trimmed));
        });
    };
    // A line with an amount is a row, a total or a footer: its brand is a product's that went unread.
    QStringList otherLines;
    for (const QString &line : m_document.lines()) {
        if (!namesProduct(line) && AmountRules::findAmounts(line).isEmpty())
            otherLines.append(line);
    }
    const auto documentBrand = WarrantyKnowledgeBase::detectBrand(otherLines.join(u'\n').toLower());
    if (!documentBrand)
        return products;
    for (ProductInfo &product : products) {
        if (!product.brand)
            product.brand = documentBrand;
    }
    return products;
}

QList<ProductInfo> ProductStages::fullPartNumberLines() const
{
    QList<ProductInfo> products;
    auto it = kFullPartNumberLine.globalMatch(m_document.text());
    while (it.hasNext()) {
        const auto match = it.next();
        const auto price = readAmount(match.captured(5));
        // Repeated part numbers are all kept here.
        if (auto product = partNumberProduct(match.captured(1), cutAtPays(match.captured(2)), price))
            products.append(*product);
    }
    return products;
}

QList<ProductInfo> ProductStages::partNumberLinesWithLinePrice() const
{
    QList<ProductInfo> products;
    auto it = kPartNumberLine.globalMatch(m_document.text());
    while (it.hasNext()) {
        const auto match = it.next();
        const QString reference = match.captured(1);
        if (hasReference(products, reference))
            continue;
        const auto price = LinePriceRules::findLinePrice(reference, m_document);
        if (auto product = partNumberProduct(reference, cutAtPays(match.captured(2)), price))
            products.append(*product);
    }
    return products;
}

QList<ProductInfo> ProductStages::partNumberBlocks() const
{
    QList<ProductInfo> products;
    PendingItem pending;
    const auto flush = [&] {
        if (pending.reference && pending.rawName) {
            if (auto product = partNumberProduct(*pending.reference, *pending.rawName, pending.price))
                products.append(*product);
        }
    };
    for (const QString &raw : m_document.lines()) {
        const QString line = trimmedWhiteSpace(collapsedSpaces(raw));
        if (kZerosLine.matches(line)) {
            flush();
            pending = {};
        } else if (const auto part = kBlockPartNumber.match(line); part.hasMatch()) {
            // A part number starts the next block: the price lines read so far were the last one's.
            flush();
            pending = {part.captured(1), cutAtPays(part.captured(2)), std::nullopt};
        } else if (pending.reference && !pending.price) {
            // A block's price is its first price line: a later one belongs to a part number that
            // went unread. Columns that add up keep their thousands groups («1 1 324,17 1 589,00 …»).
            const auto row = ProductRow::read(line);
            if (row && (row->name().isEmpty() || kOneReadAsALetter.matches(row->name())) &&
                row->amounts().size() >= 2)
                pending.price = row->amounts()[1];
            else if (const auto price = kBlockPriceLine.match(line); price.hasMatch())
                pending.price = readAmount(price.captured(2));
        }
    }
    flush();
    return products;
}

QList<ProductInfo> ProductStages::loosePartNumbers(const QList<double> &amounts) const
{
    QList<ProductInfo> products;
    auto it = kLoosePartNumber.globalMatch(m_document.text());
    while (it.hasNext()) {
        const auto match = it.next();
        const QString reference = match.captured(1);
        if (hasReference(products, reference))
            continue;
        auto price = LinePriceRules::findLinePrice(reference, m_document);
        if (!price && products.isEmpty()) {
            const auto fallback =
                std::find_if(amounts.begin(), amounts.end(), [](double a) { return a > 50 && a < 10000; });
            if (fallback != amounts.end())
                price = *fallback;
        }
        if (auto product = partNumberProduct(reference, trimmedWhiteSpace(match.captured(2)), price))
            products.append(*product);
    }
    return products;
}

QList<ProductInfo> ProductStages::genericLines() const
{
    static const QStringList nonProductWords = {"total", "livraison", "tva", "frais"};
    QList<ProductInfo> products;
    const std::optional<double> ceiling = largestTotal(m_document.lines());
    auto it = kGenericLine.globalMatch(m_document.text());
    while (it.hasNext()) {
        const auto match = it.next();
        QString name = trimmedWhiteSpace(match.captured(1));
        QString amount = match.captured(2);
        // A model's own number before a price («CHARGE 5 179,99») is no thousands group where the
        // amount would pass the document's total.
        const auto space =
            std::find_if(amount.begin(), amount.end(), [](QChar c) { return isWhiteSpace(c); });
        if (const qsizetype gap = space - amount.begin(); space != amount.end()) {
            const auto grouped = readAmount(withoutWhiteSpace(amount));
            if (ceiling && grouped && *grouped > *ceiling) {
                name += u' ' + amount.left(gap);
                amount = amount.mid(gap + 1);
            }
        }
        std::optional<double> price = readAmount(withoutWhiteSpace(amount));
        // A figure with its unit is no quantity: the line goes on with the designation above it.
        const bool wrapped = kFigureWithUnit.matches(match.captured(0));
        const qsizetype nameStart = wrapped ? match.capturedStart(0) : match.capturedStart(1);
        // The unit price, VAT rate and quantity columns before the row's amount are no part of the name.
        const QString row =
            trimmedWhiteSpace(m_document.text().mid(nameStart, match.capturedEnd(2) - nameStart));
        if (wrapped)
            name = trimmedWhiteSpace(m_document.text().mid(nameStart, match.capturedEnd(1) - nameStart));
        const auto columns = ProductRow::read(row);
        if (columns) {
            name = columns->name();
            // A lone amount is read as the rule reads it; columns that add up give their total.
            if (columns->amounts().size() >= 2)
                price = columns->total();
        } else {
            // A unit price misread («HD7459/20 29,99 59,99») is no part of the name either.
            name = ProductRow::withoutTrailingAmounts(name);
        }
        // A row whose quantity recognition lost is still one where its unit price and total agree.
        const bool counted = match.capturedStart(1) > match.capturedStart(0);
        if (!counted && !wrapped && !(columns && columns->amounts().size() >= 2))
            continue;
        if (wrapped)
            name = withDesignationAbove(m_document, match.capturedStart(0), name);
        const QString lower = name.toLower();
        if (LineTests::isExcludedLine(name) || containsAny(lower, nonProductWords) ||
            LineTests::mentionsEcoContribution(lower))
            continue;
        if (!LineTests::isPlausibleProductName(name))
            continue;
        ProductInfo product;
        product.name = name;
        product.price = price;
        product.category = WarrantyKnowledgeBase::detectCategory(lower);
        product.brand = WarrantyKnowledgeBase::detectProductBrand(lower);
        products.append(product);
    }
    return products;
}

} // namespace kestrova
