/*
 * Turns recognised receipt text into warranty information: store, purchase date, warranty length,
 * total price, product name, category and per-product prices. parseWarrantyInfo runs these stages
 * in a fixed order and takes money from a copy with legal-mention lines emptied. The total comes
 * from total-line patterns tried in order, then euro-marked amounts, then any amount with three or
 * more integer digits. It is then cross-checked against printed cents, product lines and the
 * document's amounts. On part-number invoices with several products, line prices override product
 * prices before and after reconciliation.
 */
#include "analysis/OCRService.h"

#include "analysis/AmountRules.h"
#include "analysis/DateRules.h"
#include "analysis/DocumentLines.h"
#include "analysis/LinePriceRules.h"
#include "analysis/LineTests.h"
#include "analysis/Pattern.h"
#include "analysis/ProductStages.h"
#include "analysis/TextConventions.h"
#include "analysis/TotalCrossChecks.h"
#include "analysis/WarrantyKnowledgeBase.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>

namespace kestrova {

using namespace TextConventions;

namespace {

const Pattern kPartNumber(aroundPartNumber("", ""), Pattern::NoOptions, true);
// The first capture is the part number, the second the rest of the line after white space.
const Pattern kPartNumberName(aroundPartNumber("(", ")\\s+(.+)"), Pattern::NoOptions, true);
// The amount has no thousands separator: «prix total (ttc) eur 1299,00».
const Pattern kTaxInclusiveTotal("prix\\s*total\\s*\\(ttc\\)\\s*eur\\s*([0-9]+[,.]\\d{2})",
                                 Pattern::CaseInsensitive);
// Callers pass lower-cased text. The first six patterns are total lines, the rest any amount next
// to a currency sign. The last needs three integer digits: «129,99» matches, «59,99» does not.
const Pattern kTotalPricePatterns[] = {
    {"prix\\s*total\\s*\\(?ttc\\)?\\s*:?\\s*(?:eur\\s*)?([0-9]+(?:\\h?[0-9]{3})*[,.]?[0-9]*)",
     Pattern::CaseInsensitive},
    {"prix\\s*total\\s*\\(?ttc\\)?\\s*:?\\s*([0-9]+(?:\\h?[0-9]{3})*[,.]?[0-9]*)\\s*(?:€|eur)",
     Pattern::CaseInsensitive},
    // «Total (TTC)» is the same total line as «Total TTC».
    {"total\\s*(?:ttc|\\(ttc\\))?\\s*:?\\s*(?:eur\\s*)?([0-9]+(?:\\h?[0-9]{3})*[,.]?[0-9]*)",
     Pattern::CaseInsensitive},
    {"total\\s*(?:ttc|\\(ttc\\))?\\s*:?\\s*([0-9]+(?:\\h?[0-9]{3})*[,.]?[0-9]*)\\s*(?:€|eur)",
     Pattern::CaseInsensitive},
    {"montant\\s*(?:ttc|\\(ttc\\))?\\s*:?\\s*(?:eur\\s*)?([0-9]+(?:\\h?[0-9]{3})*[,.]?[0-9]*)",
     Pattern::CaseInsensitive},
    // Recognition often drops the accent: «Total a payer».
    {"(?:à|\\ba)\\s*payer\\s*:?\\s*(?:eur\\s*)?([0-9]+(?:\\h?[0-9]{3})*[,.]?[0-9]*)",
     Pattern::CaseInsensitive},
    {"(?:eur|€)\\s*([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})", Pattern::CaseInsensitive},
    {"([0-9]+(?:\\h?[0-9]{3})*[,.]\\d{2})\\s*(?:€|eur)", Pattern::CaseInsensitive},
    {"([0-9]{3,}[,.]\\d{2})", Pattern::CaseInsensitive},
};

// «sous» or «sub», possibly followed by spaces or hyphens, ending right where the total match
// begins.
const Pattern kSubTotalBefore("(?:sous|sub)[\\s-]*$", Pattern::CaseInsensitive);
// Total lines proper; the later patterns read any amount next to a currency sign.
constexpr int kTotalLinePatterns = 6;

const QStringList &productNameLabels()
{
    static const QStringList labels = {"article", "produit", QString::fromUtf8("désignation"),
                                       QString::fromUtf8("libellé"), "description du produit"};
    return labels;
}

bool hasNoPrice(const ProductInfo &product)
{
    // A price of zero counts as missing.
    return !product.price || *product.price == 0;
}

// A total pattern also matches inside «sous-total».
bool isSubTotal(const QString &lower, qsizetype matchStart)
{
    // Up to eight characters before the match are tested: in «sous-total 120,00» the match starts
    // at 5, and «sous-» sits before it.
    return kSubTotalBefore.matches(
        lower.mid(std::max<qsizetype>(0, matchStart - 8), std::min<qsizetype>(matchStart, 8)));
}

struct TotalsFound {
    std::optional<double> total;
    std::optional<double> subTotal;
};

// The largest total and sub-total of the pattern's matches.
TotalsFound totalsOf(const Pattern &pattern, const QString &lower)
{
    std::optional<double> largest;
    std::optional<double> largestSubTotal;
    auto it = pattern.globalMatch(lower);
    while (it.hasNext()) {
        const auto match = it.next();
        // The amount is the highest capture group that matched.
        QString amount = match.captured(match.lastCapturedIndex());
        // «1 299,00» becomes «1299.00». The patterns also allow an amount without cents, such as
        // «1299».
        amount.replace(u',', u'.').remove(u' ').remove(u'\u00A0').remove(u'\u202F');
        const auto value = readDecimal(amount);
        // Only amounts strictly between 10 and 100000 count.
        if (!value || *value <= 10 || *value >= 100000)
            continue;
        std::optional<double> &kept = isSubTotal(lower, match.capturedStart(0)) ? largestSubTotal : largest;
        if (!kept || *value > *kept)
            kept = value;
    }
    return {largest, largestSubTotal};
}

// The largest value of the pattern's matches; a sub-total counts only when no other total does,
// as the total that follows it is what was paid.
std::optional<double> largestTotalOf(const Pattern &pattern, const QString &lower)
{
    const TotalsFound found = totalsOf(pattern, lower);
    return found.total ? found.total : found.subTotal;
}

// A product's own price line («Prix : 59,99 €»), not the total's («Prix total TTC»).
const Pattern kProductPriceLine("^\\s*prix\\b(?!\\s*total)", Pattern::CaseInsensitive);

// An amount printed on a product's price line or row is that product's, which never outweighs a
// total line: recognition misreading the price («99,99» for 59,99) made it larger.
bool printedAsAProductsPrice(double amount, const QStringList &lines, const QList<ProductInfo> &products)
{
    const auto namesProduct = [&products](const QString &line) {
        return std::any_of(products.begin(), products.end(),
                           [&line](const ProductInfo &product) { return line.contains(product.name); });
    };
    return std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
        // Only a line starting with «prix» (not «prix total») or containing a product's name is
        // considered.
        if (!kProductPriceLine.matches(line) && !namesProduct(line))
            return false;
        const QList<AmountMatch> amounts = AmountRules::findAmounts(line);
        // The amount must equal a printed value exactly.
        return std::any_of(amounts.begin(), amounts.end(),
                           [amount](const AmountMatch &printed) { return printed.value == amount; });
    });
}

bool inMiddleRange(double amount)
{
    // Both bounds are strict.
    return amount > 50 && amount < 15000;
}

} // namespace

OCRService::OCRService(const Clock &clock)
    : m_clock(clock)
{
}

ParsedWarrantyInfo OCRService::parseWarrantyInfo(const QString &input) const
{
    const QString text = prepareInput(input);
    const DocumentLines document(text);
    const QStringList &lines = document.lines();
    const QString lower = text.toLower();
    // Share capital and registration numbers are no money paid.
    const QString money = LineTests::withoutLegalMentions(text);
    const QString moneyLower = money.toLower();
    const bool hasPartNumber = kPartNumber.matches(text);
    const DateRules dates(m_clock);

    ParsedWarrantyInfo info;
    info.store = extractStore(lines);
    info.purchaseDate = dates.extractPurchaseDate(text);
    info.warrantyMonths = DateRules::extractWarrantyMonths(text);
    // An end date converts to months only when no length is stated and a purchase date was found.
    if (!info.warrantyMonths && info.purchaseDate) {
        if (const auto end = dates.extractWarrantyEndDate(text))
            info.warrantyMonths = dates.monthsBetween(*info.purchaseDate, *end);
    }
    std::optional<double> stated = statedTotal(moneyLower);
    if (stated)
        stated = TotalCrossChecks::withPrintedCents(*stated, AmountRules::extractAmounts(money));
    // extractTotal repeats the stated-total search, which found nothing, then falls back to
    // euro-marked amounts.
    info.price = stated ? stated : extractTotal(moneyLower);
    info.productName = extractProductName(lines);
    info.category = WarrantyKnowledgeBase::detectCategory(lower);
    info.products = ProductStages(document).extractProducts();

    // Line prices apply only to part-number invoices with at least two products.
    const bool linePricesApply = hasPartNumber && info.products.size() >= 2;
    if (linePricesApply)
        applyLinePrices(info, text, false);
    // The stated total is re-checked after line prices may have changed product prices.
    if (stated) {
        stated = TotalCrossChecks::agreeingWithTheLines(*stated, moneyLower, info.products);
        info.price = stated;
        TotalCrossChecks::priceAgreeingWithTheTotal(*stated, moneyLower, lines, info.products);
    }
    if (!info.productName && !info.products.isEmpty()) {
        info.productName = info.products.first().name;
        info.category = info.products.first().category;
        // A total written on a total line is what was paid, where the lone product's price may be
        // before tax; a product without price still clears it.
        if (info.products.size() == 1 && (!stated || hasNoPrice(info.products.first())))
            info.price = info.products.first().price;
    }
    WarrantyKnowledgeBase::applyDefaultWarranty(info);
    // The price counts as stated only if the cross-checks left it equal to the stated total.
    reconcileWithAmounts(info, money, stated && info.price == stated);
    if (linePricesApply)
        applyLinePrices(info, text, true);
    return info;
}

std::optional<QString> OCRService::extractStore(const QStringList &lines)
{
    // Only the first line with text is considered.
    for (const QString &line : lines) {
        const QString trimmed = trimmedWhiteSpace(line);
        if (trimmed.isEmpty())
            continue;
        const qsizetype count = characterCount(trimmed);
        // The first non-empty line is the store when it has 3 to 49 characters and does not start
        // like a document header; otherwise there is no store.
        if (count >= 3 && count <= 49 && !LineTests::isDocumentHeaderLine(trimmed))
            return trimmed;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> OCRService::extractTotal(const QString &lower)
{
    if (const auto stated = statedTotal(lower))
        return stated;
    // Euro-marked amounts are tried first, then the three-integer-digit pattern; each pattern
    // gives its largest value.
    for (const Pattern &pattern : std::span(kTotalPricePatterns).subspan(kTotalLinePatterns)) {
        if (const auto value = largestTotalOf(pattern, lower))
            return value;
    }
    return std::nullopt;
}

std::optional<double> OCRService::statedTotal(const QString &lower)
{
    if (const auto match = kTaxInclusiveTotal.match(lower); match.hasMatch()) {
        const auto value = readAmount(match.captured(1));
        // This spelling is kept only above 50; otherwise the other total lines are tried.
        if (value && *value > 50)
            return value;
    }
    // A sub-total gives way to a total line of any spelling («Sous-total …» then «Net à payer …»).
    std::optional<double> subTotal;
    for (const Pattern &pattern : std::span(kTotalPricePatterns).first(kTotalLinePatterns)) {
        const TotalsFound found = totalsOf(pattern, lower);
        // The first pattern that finds a real total wins. Only the first sub-total found is kept,
        // as a fallback. Example: «sous-total 100,00 … net à payer 120,00» gives 120.
        if (found.total)
            return found.total;
        if (!subTotal)
            subTotal = found.subTotal;
    }
    return subTotal;
}

std::optional<QString> OCRService::extractProductName(const QStringList &lines)
{
    for (const QString &line : lines) {
        const QString lowerLine = line.toLower();
        for (const QString &label : productNameLabels()) {
            if (!lowerLine.contains(label))
                continue;
            // Only the text between the first and second colon is tried; a labelled line without a
            // colon is skipped.
            const QStringList pieces = line.split(u':');
            if (pieces.size() < 2)
                continue;
            const QString candidate = trimmedWhiteSpaceAndLineBreaks(pieces[1]);
            if (LineTests::isPlausibleProductName(candidate))
                return candidate;
        }
    }
    for (const QString &line : lines) {
        const auto match = kPartNumberName.match(line);
        if (!match.hasMatch())
            continue;
        QString candidate = trimmedWhiteSpaceAndLineBreaks(match.captured(2));
        // Text from «Pays» onward is cut off, case-sensitively.
        if (const qsizetype pays = candidate.indexOf(QLatin1String("Pays")); pays >= 0)
            candidate = trimmedWhiteSpaceAndLineBreaks(candidate.left(pays));
        if (LineTests::isPlausibleProductName(candidate))
            return candidate;
    }
    return std::nullopt;
}

void OCRService::applyLinePrices(ParsedWarrantyInfo &info, const QString &text, bool onlyWhenEnough)
{
    const QList<double> linePrices = LinePriceRules::extractLinePrices(text);
    auto &products = info.products;
    // One price line more than products means a product went unread: the places no longer match.
    if (linePrices.size() == products.size()) {
        for (qsizetype i = 0; i < products.size(); ++i)
            products[i].price = linePrices[i];
        return;
    }
    // The second pass stops here when counts differ.
    if (onlyWhenEnough || linePrices.isEmpty())
        return;
    std::set<double> distinct;
    for (const ProductInfo &product : products) {
        if (!hasNoPrice(product))
            distinct.insert(roundToCents(*product.price));
    }
    // Missing or repeated prices: the line prices are more trustworthy.
    if (qsizetype(distinct.size()) >= products.size())
        return;
    for (qsizetype i = 0; i < products.size() && i < linePrices.size(); ++i)
        products[i].price = linePrices[i];
}

void OCRService::reconcileWithAmounts(ParsedWarrantyInfo &info, const QString &text, bool priceIsStated)
{
    const QList<double> amounts = AmountRules::extractAmounts(text);
    const auto firstMiddle = std::find_if(amounts.begin(), amounts.end(), inMiddleRange);
    if (firstMiddle != amounts.end()) {
        const double amount = *firstMiddle;
        // A quantity column glued to the next column's price makes a larger amount that was
        // never written; it does not outweigh a total line.
        const bool glued = priceIsStated && AmountRules::isQuantityGluedToPrice(amount, *info.price, text);
        const bool productsPrice =
            priceIsStated && printedAsAProductsPrice(amount, text.split(u'\n'), info.products);
        // Example: a price of 100 and a first middle amount of 160 with one product: 160 exceeds
        // 150, so 160 replaces it unless glued or printed as a product's price.
        if (!info.price || *info.price == 0 ||
            (amount > *info.price * 1.5 && info.products.size() <= 1 && !glued && !productsPrice))
            info.price = amount;
    }
    if (info.products.isEmpty())
        return;

    // Tax-inclusive amounts are consumed in order by unpriced products, then middle-range amounts.
    QList<double> pairs = AmountRules::findTaxInclusiveAmounts(amounts);
    QList<double> middle;
    std::copy_if(amounts.begin(), amounts.end(), std::back_inserter(middle), inMiddleRange);
    for (ProductInfo &product : info.products) {
        if (!hasNoPrice(product))
            continue;
        if (!pairs.isEmpty()) {
            product.price = pairs.takeFirst();
        } else if (!middle.isEmpty()) {
            const double m = middle.takeFirst();
            const double t = m * 1.2;
            const bool taxed =
                std::any_of(amounts.begin(), amounts.end(), [t](double a) { return std::abs(a - t) < 1.0; });
            product.price = taxed ? roundToCents(t) : m;
        }
    }

    // Amounts are not consumed here: several products may take the same value.
    for (ProductInfo &product : info.products) {
        // Only products still unpriced after both lists ran out reach this loop.
        if (!hasNoPrice(product))
            continue;
        for (const double b : amounts) {
            if (!(b > 100 && b < 5000))
                continue;
            // Example: 250 gives 300, taken if an amount within 0.5 of 300 is printed.
            const double taxed = roundToCents(b * 1.2);
            if (std::any_of(amounts.begin(), amounts.end(),
                            [taxed](double k) { return std::abs(k - taxed) < 0.5; })) {
                product.price = taxed;
                break;
            }
        }
        if (hasNoPrice(product)) {
            // The last resort is the first amount above 100, if any.
            const auto above = std::find_if(amounts.begin(), amounts.end(), [](double a) { return a > 100; });
            if (above != amounts.end())
                product.price = *above;
        }
    }
}

} // namespace kestrova
