/*
 * Reads products from invoices whose rows begin with an article code of two groups of four digits.
 * parseCodedInvoice first checks that the text mentions «prix net» or «total ht» and holds such a
 * code. Then, from each code line, it gathers designation lines up to the first line with an
 * amount, followed by the consecutive amount lines, stopping at a footer word or the next code.
 * buildDesignation splits the designation into a name and perhaps a brand, LinePriceRules picks
 * the price, and the knowledge base detects the category and, when no brand line was found, the
 * brand.
 */
#include "analysis/CodedInvoiceParser.h"

#include "analysis/AmountRules.h"
#include "analysis/LinePriceRules.h"
#include "analysis/LineTests.h"
#include "analysis/Pattern.h"
#include "analysis/ProductRow.h"
#include "analysis/TextConventions.h"
#include "analysis/WarrantyKnowledgeBase.h"

#include <algorithm>

namespace kestrova::CodedInvoiceParser {

using namespace TextConventions;

namespace {

// This is anchored at the line start, with the code as its first capture.
const Pattern kCodeLine("^\\s*(\\d{4}-\\d{4})\\b");
// This finds a code anywhere in a line and is used only by the gate.
const Pattern kCodePresence("\\b\\d{4}-\\d{4}\\b");
// The quantity column, and the misread figures after it.
const Pattern kTrailingQuantity("\\s\\d{1,2}(?:\\s+\\d{3,})*$");

bool hasAmount(const QString &line)
{
    return !AmountRules::findAmounts(line).isEmpty();
}

// A row whose columns were misread («… EOF5C50BX 1  333,33 CREE 33») still names its article
// before its first amount, less the quantity and any amount read with a point; empty when what
// stands there is no name.
QString nameBeforeAmounts(const QString &line)
{
    // Only the text before the first amount is kept. Callers reach here only after hasAmount held
    // on the same line, so first() always has an element.
    QString name = ProductRow::withoutTrailingAmounts(
        trimmedWhiteSpace(line.left(AmountRules::findAmounts(line).first().start)));
    // For example, «EOF5C50BX 1» loses « 1», and a quantity followed by long misread figures, such
    // as « 1 3333», is cut as well.
    if (const auto quantity = kTrailingQuantity.match(name); quantity.hasMatch())
        name = trimmedWhiteSpace(name.left(quantity.capturedStart(0)));
    return LineTests::isPlausibleProductName(name) ? name : QString();
}

bool endsBlock(const QString &line)
{
    // Footer words are matched at the start of the lowered line, and a new code line also closes
    // the block.
    return hasAnyPrefix(line, invoiceFooterWords()) || kCodeLine.matches(line);
}

bool passesGate(const QStringList &lines)
{
    // Both phrases are searched in the lowered text of all lines joined together.
    const QString lower = lines.join(u'\n').toLower();
    if (!lower.contains(QLatin1String("prix net")) && !lower.contains(QLatin1String("total ht")))
        return false;
    return std::any_of(lines.begin(), lines.end(),
                       [](const QString &line) { return kCodePresence.matches(line); });
}

} // namespace

const QStringList &invoiceFooterWords()
{
    // Matching uses the lowered text without folding accents, so accented and unaccented spellings
    // need their own entries.
    static const QStringList words = {"base tva",
                                      QString::fromUtf8("mode de règlement"),
                                      "mode de reglement",
                                      "sous-total",
                                      "total ht",
                                      "total ttc",
                                      QString::fromUtf8("net à payer"),
                                      QString::fromUtf8("détail"),
                                      "montant tva",
                                      "merci"};
    return words;
}

bool hasAnyPrefix(const QString &line, const QStringList &words)
{
    return LineTests::startsWithKeyword(line.toLower(), words);
}

std::pair<QString, std::optional<QString>> buildDesignation(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines) {
        const QString trimmed = trimmedWhiteSpace(line);
        if (!trimmed.isEmpty())
            kept.append(trimmed);
    }
    std::optional<QString> brand;
    if (kept.size() >= 2) {
        const QString &first = kept.first();
        const bool hasLetter = std::any_of(first.begin(), first.end(), [](QChar c) { return c.isLetter(); });
        // The first line becomes the brand only when at least two lines remain and it has no
        // space, is unchanged by upper-casing, has more than one character and at least one
        // letter. For example, «SAMSUNG» then «Galaxy S24» gives the name «Galaxy S24» and a
        // capitalized brand.
        if (!first.contains(u' ') && first == first.toUpper() && characterCount(first) > 1 && hasLetter) {
            brand = capitalized(first);
            kept.removeFirst();
        }
    }
    return {kept.join(u' '), brand};
}

QList<ProductInfo> parseCodedInvoice(const QStringList &lines)
{
    QList<ProductInfo> products;
    if (!passesGate(lines))
        return products;
    qsizetype i = 0;
    while (i < lines.size()) {
        const auto code = kCodeLine.match(trimmedWhiteSpace(lines[i]));
        if (!code.hasMatch()) {
            ++i;
            continue;
        }
        QStringList designation;
        QStringList amountLines;
        qsizetype j = i + 1;
        // Empty lines are skipped without ending the designation.
        for (; j < lines.size(); ++j) {
            const QString line = trimmedWhiteSpace(lines[j]);
            if (line.isEmpty())
                continue;
            if (endsBlock(line))
                break;
            if (hasAmount(line)) {
                // «Montre Garmin Forerunner 265 1 374,99 374,99»: the name and its columns on one row.
                if (const auto row = ProductRow::read(line); row && !row->name().isEmpty()) {
                    designation.append(row->name());
                    amountLines.append(line.mid(row->columnsStart()));
                    // The row is consumed, so the amount loop starts on the next line.
                    ++j;
                } else if (const QString name = nameBeforeAmounts(line); !name.isEmpty()) {
                    // Its amount column is the last: a misread unit price before it is no price.
                    designation.append(name);
                    const AmountMatch last = AmountRules::findAmounts(line).last();
                    amountLines.append(line.mid(last.start, last.length));
                    ++j;
                }
                // A line with an amount always ends the designation. When it gave no name, j stays
                // on it, and the next loop reads it as an amount line.
                break;
            }
            designation.append(line);
        }
        for (; j < lines.size(); ++j) {
            const QString line = trimmedWhiteSpace(lines[j]);
            // The amounts stop at the first line without one, including an empty line, or at a
            // footer or code line.
            if (endsBlock(line) || !hasAmount(line))
                break;
            amountLines.append(line);
        }
        const auto [name, brand] = buildDesignation(designation);
        const auto price = LinePriceRules::pickBlockPrice(amountLines);
        // A block is dropped when its name is implausible or no positive price was picked.
        if (LineTests::isPlausibleProductName(name) && price && *price > 0) {
            ProductInfo product;
            product.name = name;
            product.reference = code.captured(1);
            product.price = roundToCents(*price);
            product.category = WarrantyKnowledgeBase::detectCategory(name.toLower());
            // A designation without a brand line may still name its maker.
            product.brand = brand ? brand : WarrantyKnowledgeBase::detectProductBrand(name.toLower());
            products.append(product);
        }
        // Scanning resumes at the line that stopped the block, so a code line that ended one block
        // starts the next.
        i = std::max(i + 1, j);
    }
    return products;
}

} // namespace kestrova::CodedInvoiceParser
