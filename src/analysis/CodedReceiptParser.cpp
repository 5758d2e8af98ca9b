#include "analysis/CodedReceiptParser.h"

#include "analysis/AmountRules.h"
#include "analysis/LineTests.h"
#include "analysis/Pattern.h"
#include "analysis/ProductRow.h"
#include "analysis/TextConventions.h"
#include "analysis/WarrantyKnowledgeBase.h"

#include <algorithm>

namespace kestrova::CodedReceiptParser {

using namespace TextConventions;

namespace {

// With its decimals («5,5 %»), which are no part of the name even where the columns were misread.
const Pattern kVatRate("\\d{1,2}(?:[,.]\\d{1,2})?\\s*%");
// A rate whose figures recognition lost or garbled («néoprène % 1 24,90», «bio 52. % 1 24,50»,
// «bio 5,5:% 1 24,50»): the sign before the quantity still starts the article's columns, with what
// is left of them.
const Pattern kLoneRateSign("(?<=\\s)(?:\\d[\\d,.:]*\\s*)?%(?=\\s+\\d)");
// A rate whose sign was read as two figures («Livre 5,5 % 1 18,90» read «Livre 5,3 70 1 18,90» or
// «5,370») or lost («Coffret thé vert bio 5,5 1 24,50», one of the French rates): the quantity and
// an amount end the line after it.
const Pattern kMisreadRateSign("(?<=\\s)(?:\\d{1,2}(?:[,.]\\d\\s*|\\s+)\\d{2}|20|10|5[,.]5|2[,.]1)"
                               "(?=\\s+\\d{1,2}\\s+[\\d\\h]*\\d[,.]\\d{2}\\s*$)");
// A unit price just before the rate («… 9010e 189,99 20 % 1 1  189,99»), even where the columns
// after it were misread and do not add up.
const Pattern kUnitPriceBeforeRate("\\s\\d{1,3}(?:\\h\\d{3})*[,.]\\d{2}\\s*$");
const Pattern kReference("^([A-Z]{2,}-[A-Z0-9]{2,})\\s+");
const Pattern kGluedQuantity("^(\\d{1,2}) (\\d{3},\\d{2})$");
const Pattern kSmallNumber("\\d{1,3}");

// A total line ends the table as a footer does: its amount is no article's.
bool isFooter(const QString &lower)
{
    return LineTests::startsWithKeyword(lower, receiptFooterWords()) || LineTests::isTotalLine(lower);
}

bool startsEcoParticipation(const QString &lower)
{
    return lower.startsWith(QLatin1String("eco-part")) || lower.startsWith(QString::fromUtf8("éco-part"));
}

QRegularExpressionMatch rateOf(const QString &line)
{
    if (const auto rate = kVatRate.match(line); rate.hasMatch())
        return rate;
    if (const auto sign = kLoneRateSign.match(line); sign.hasMatch())
        return sign;
    return kMisreadRateSign.match(line);
}

bool hasAmount(const QString &line)
{
    return !AmountRules::findAmounts(line).isEmpty();
}

// Reads the amount lines after a price line; returns where reading stopped.
qsizetype readAmountParts(const QStringList &lines, qsizetype from, QStringList &parts)
{
    qsizetype j = from;
    for (; j < lines.size(); ++j) {
        const QString line = trimmedWhiteSpace(lines[j]);
        const QString lower = line.toLower();
        if (isFooter(lower) || rateOf(line).hasMatch())
            break;
        // «Écouteurs …» is the next article, not an eco contribution.
        const bool eco = LineTests::startsWithEcoContribution(lower);
        if (hasAmount(line)) {
            if (!eco)
                parts.append(line);
        } else if (!eco) {
            break;
        }
    }
    return j;
}

// A number shares no character with an amount and is not a VAT rate.
qsizetype smallNumberCount(const QString &text, const QList<AmountMatch> &amounts)
{
    qsizetype count = 0;
    auto it = kSmallNumber.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        const qsizetype start = match.capturedStart(0);
        const qsizetype end = match.capturedEnd(0);
        const bool overlaps = std::any_of(amounts.begin(), amounts.end(), [&](const AmountMatch &amount) {
            return start < amount.end() && amount.start < end;
        });
        qsizetype after = end;
        while (after < text.size() && text.at(after) == u' ')
            ++after;
        const bool rate = after < text.size() && text.at(after) == u'%';
        if (!overlaps && !rate)
            ++count;
    }
    return count;
}

// A column header holds «(TTC)»; a total line («Total (TTC) 864,88 €») holds its amount too.
bool isTableHeader(const QString &line)
{
    return line.toLower().contains(QLatin1String("(ttc)")) && !hasAmount(line);
}

// The last article's name read below its columns («20 % 1 19,90 19,90», then «Câble HDMI 2 m»
// and the footer): recognition put the two halves of its row in the wrong order.
std::optional<QString> nameBelowColumns(const QStringList &lines, qsizetype at)
{
    if (at >= lines.size())
        return std::nullopt;
    const QString below = trimmedWhiteSpace(lines[at]);
    const bool last = at + 1 == lines.size() || isFooter(trimmedWhiteSpace(lines[at + 1]).toLower());
    if (!last || below.isEmpty() || hasAmount(below) || rateOf(below).hasMatch() || isFooter(below.toLower()))
        return std::nullopt;
    return below;
}

} // namespace

const QStringList &receiptFooterWords()
{
    static const QStringList words = {"code promo",
                                      QString::fromUtf8("détail taxes"),
                                      "detail taxes",
                                      "sous-total",
                                      "sous total",
                                      "total produits",
                                      "mode de paiement",
                                      "total (h.t.)",
                                      "total (ht)",
                                      "total des",
                                      QString::fromUtf8("récapitulatif"),
                                      "recapitulatif",
                                      QString::fromUtf8("net à payer"),
                                      "frais de port"};
    return words;
}

std::optional<double> lineAmount(const QString &text)
{
    const QString spaced = QString(text).replace(u'\u00A0', u' ').replace(u'\u202F', u' ');
    const QList<AmountMatch> amounts = AmountRules::findAmounts(spaced);
    if (amounts.isEmpty())
        return std::nullopt;
    const AmountMatch &last = amounts.last();
    // A unit price equal to the total («1 299,00 1 299,00») already reads the row; nothing was glued.
    const bool unitEqualsTotal =
        std::any_of(amounts.begin(), amounts.end() - 1,
                    [&](const AmountMatch &amount) { return amount.value == last.value; });
    if (smallNumberCount(spaced, amounts) == 0 && !unitEqualsTotal) {
        // The amount pattern took a quantity of one or two digits in as a thousands group.
        const auto glued = kGluedQuantity.match(spaced.mid(last.start, last.length));
        if (glued.hasMatch())
            return readAmount(glued.captured(2));
    }
    return last.value;
}

std::pair<std::optional<QString>, std::optional<QString>> cleanDesignation(const QString &text)
{
    QString designation = trimmedWhiteSpace(collapsedSpaces(text));
    std::optional<QString> reference;
    if (const auto match = kReference.match(designation); match.hasMatch()) {
        reference = match.captured(1);
        designation.remove(0, match.capturedEnd(0));
    }
    if (const qsizetype cut = designation.indexOf(QLatin1String(" (")); cut >= 0)
        designation.truncate(cut);
    designation = trimmedWhiteSpace(designation);
    if (characterCount(designation) > 80)
        designation = trimmedWhiteSpace(leftCharacters(designation, 80));
    if (designation.isEmpty())
        return {std::nullopt, reference};
    return {designation, reference};
}

QList<ProductInfo> parseCodedReceipt(const QStringList &lines)
{
    QList<ProductInfo> products;
    qsizetype header = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isTableHeader(lines[i]))
            header = i;
    }
    if (header < 0 || header == lines.size() - 1 || !kVatRate.isValid())
        return products;
    QStringList pending;
    qsizetype i = header + 1;
    while (i < lines.size()) {
        const QString line = trimmedWhiteSpace(lines[i]);
        const QString lower = line.toLower();
        if (isFooter(lower))
            return products;
        if (line.isEmpty()) {
            ++i;
            continue;
        }
        const auto rate = rateOf(line);
        if (!rate.hasMatch()) {
            if (!startsEcoParticipation(lower))
                pending.append(line);
            ++i;
            continue;
        }
        QStringList amountParts = {line.mid(rate.capturedStart(0))};
        qsizetype next = readAmountParts(lines, i + 1, amountParts);
        const auto price = lineAmount(amountParts.join(u' '));
        QString pendingText = pending.join(u' ');
        // A unit price printed before the rate («… OLED 349,99 20 % 1 349,99») is no part of the name,
        // nor is a rate's first figure («5,5 %»).
        const auto columns = ProductRow::read(line);
        qsizetype designationEnd =
            std::min(rate.capturedStart(0), columns ? columns->columnsStart() : rate.capturedStart(0));
        if (const auto unitPrice = kUnitPriceBeforeRate.match(line.left(designationEnd));
            unitPrice.hasMatch())
            designationEnd = unitPrice.capturedStart(0);
        if (pendingText.isEmpty() && trimmedWhiteSpace(line.left(designationEnd)).isEmpty()) {
            if (const auto below = nameBelowColumns(lines, next)) {
                pendingText = *below;
                ++next;
            }
        }
        const auto [name, reference] = cleanDesignation(pendingText + u' ' + line.left(designationEnd));
        if (name && LineTests::isPlausibleProductName(*name) && !LineTests::isExcludedLine(*name) && price &&
            *price > 0) {
            ProductInfo product;
            product.name = *name;
            product.reference = reference;
            product.price = roundToCents(*price);
            product.category = WarrantyKnowledgeBase::detectCategory((*name + u' ' + pendingText).toLower());
            product.brand = WarrantyKnowledgeBase::detectBrand(pendingText.toLower());
            // An article written on its price line alone still names its maker there.
            if (!product.brand)
                product.brand = WarrantyKnowledgeBase::detectProductBrand(name->toLower());
            products.append(product);
        }
        pending.clear();
        i = next;
    }
    return products;
}

} // namespace kestrova::CodedReceiptParser
