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

const Pattern
    kFullPartNumberLine("0{3,}\\d+\\s+([A-Z]{2,3}\\d+[A-Z]+/[A-Z])\\s+(.+?)\\s+(\\d+)\\s+([0-9]+[,.]\\d{2})"
                        "\\s+([0-9]+[,.]\\d{2})\\s+([0-9]+[,.]\\d{2})");
const Pattern kPartNumberLine("0{3,}\\d+\\s+([A-Z]{2,3}\\d+[A-Z]+/[A-Z])\\s+(.+?)(?:\\s*$|\\s+Pays)",
                              Pattern::AnchorsMatchLines);
const Pattern kZerosLine("^0{3,}\\d+$");
const Pattern kBlockPartNumber("^([A-Z]{2,3}\\d+[A-Z]+/[A-Z])\\s+(.+)");
const Pattern kBlockPriceLine("\\b\\d+\\s+([0-9]+[,.]\\d{2})\\s+([0-9]+[,.]\\d{2})\\s+([0-9]+[,.]\\d{2})");
const Pattern
    kLoosePartNumber("([A-Z]{2,3}\\d+[A-Z]+/[A-Z])\\s+([A-Z][A-Za-z0-9\\s/\\-\\(\\)]+?)(?:\\s+Pays|$)",
                     Pattern::AnchorsMatchLines);
const Pattern kGenericLine("^\\s*\\d+\\s+(.+?)\\s+([0-9]+[,.]\\d{2})\\s*€?\\s*$", Pattern::AnchorsMatchLines);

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

struct PendingItem {
    std::optional<QString> reference;
    std::optional<QString> rawName;
    std::optional<double> price;
};

} // namespace

ProductStages::ProductStages(const DocumentLines &document)
    : m_document(document)
    , m_documentBrand(WarrantyKnowledgeBase::detectBrand(document.text().toLower()))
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
        return products;
    if (auto products = partNumberLinesWithLinePrice(); !products.isEmpty())
        return products;
    if (auto products = partNumberBlocks(); !products.isEmpty())
        return products;
    if (auto products = loosePartNumbers(amounts); !products.isEmpty())
        return products;
    if (auto products = CodedInvoiceParser::parseCodedInvoice(lines); !products.isEmpty())
        return products;
    if (auto products = CodedReceiptParser::parseCodedReceipt(lines); !products.isEmpty())
        return products;
    return genericLines();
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
    product.brand = brandOf(name.toLower() + u' ' + rawName.toLower());
    return product;
}

std::optional<QString> ProductStages::brandOf(const QString &ownText) const
{
    if (auto own = WarrantyKnowledgeBase::detectProductBrand(ownText))
        return own;
    return m_documentBrand;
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
            if (row && row->name().isEmpty() && row->amounts().size() >= 2)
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
    auto it = kGenericLine.globalMatch(m_document.text());
    while (it.hasNext()) {
        const auto match = it.next();
        QString name = trimmedWhiteSpace(match.captured(1));
        std::optional<double> price = readAmount(match.captured(2));
        // The unit price, VAT rate and quantity columns before the row's amount are no part of the name.
        const QString row =
            m_document.text().mid(match.capturedStart(1), match.capturedEnd(2) - match.capturedStart(1));
        if (const auto columns = ProductRow::read(row)) {
            name = columns->name();
            // A lone amount is read as the rule reads it; columns that add up give their total.
            if (columns->amounts().size() >= 2)
                price = columns->total();
        }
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
        product.brand = brandOf(lower);
        products.append(product);
    }
    return products;
}

} // namespace kestrova
