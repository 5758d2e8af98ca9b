/*
 * Reads a till ticket as pairs of lines: a designation in capitals, then an article line of code,
 * quantity, X, unit price, = and total. Each pair gives a product with the code, the total, a
 * category from the designation's leading word, a brand from a fixed word list or the knowledge
 * base, and a selection flag set by a nearby guarantee line. A pair consumes both lines; other
 * lines are skipped one at a time.
 */
#include "analysis/TillTicketParser.h"

#include "analysis/Pattern.h"
#include "analysis/TextConventions.h"
#include "analysis/WarrantyKnowledgeBase.h"

#include <memory>
#include <vector>

namespace kestrova::TillTicketParser {

using namespace TextConventions;

namespace {

// A price over a thousand may set its thousands apart with a space («1 299,00»): read without
// it, the article would be lost.
const Pattern
    kArticleLine("^\\s*(\\d{4,})\\s+\\d+\\s*X\\s*(?:\\d{1,3}(?:\\h\\d{3})+[,.]\\d{2}|[\\d,.]+)\\s*=\\s*"
                 "(\\d{1,3}(?:\\h\\d{3})+[,.]\\d{2}|[\\d,.]+)\\s*$",
                 Pattern::CaseInsensitive);

struct PrefixCategory {
    const char *prefix;
    WarrantyCategory category;
};

// Tested in this order against the start of the upper-cased designation.
constexpr PrefixCategory kTicketPrefixCategories[] = {
    {"LL FRONT", WarrantyCategory::appliance},
    {"LL TOP", WarrantyCategory::appliance},
    {"LL ", WarrantyCategory::appliance},
    {"SL PAC", WarrantyCategory::appliance},
    {"SL ", WarrantyCategory::appliance},
    {"LV ", WarrantyCategory::appliance},
    {"REF ", WarrantyCategory::appliance},
    {"RC ", WarrantyCategory::appliance},
    {"RU ", WarrantyCategory::appliance},
    {"CONG", WarrantyCategory::appliance},
    {"CAVE", WarrantyCategory::appliance},
    {"FOUR", WarrantyCategory::appliance},
    {"PLAQ", WarrantyCategory::appliance},
    {"TABLE", WarrantyCategory::appliance},
    {"HOTTE", WarrantyCategory::appliance},
    {"CUI", WarrantyCategory::appliance},
    {"MO ", WarrantyCategory::appliance},
    {"ASP", WarrantyCategory::appliance},
    {"ROBOT", WarrantyCategory::appliance},
    {"CAFE", WarrantyCategory::appliance},
    {"CHAUF", WarrantyCategory::appliance},
    {"BALLON", WarrantyCategory::appliance},
    {"THERMO", WarrantyCategory::appliance},
    {"PAC", WarrantyCategory::appliance},
    {"RADIATEUR", WarrantyCategory::appliance},
    {"UHD", WarrantyCategory::tv},
    {"OLED", WarrantyCategory::tv},
    {"QLED", WarrantyCategory::tv},
    {"TV ", WarrantyCategory::tv},
    {"SMARTPHONE", WarrantyCategory::phone},
    {"TABLETTE", WarrantyCategory::computer},
    {"PC ", WarrantyCategory::computer},
    {"CASQUE", WarrantyCategory::audio},
    {"ENCEINTE", WarrantyCategory::audio},
};

// Brand words searched in this order, first hit wins; each index is shared with brandPatterns, so
// the two lists must stay in step.
const QStringList &ticketBrands()
{
    static const QStringList brands = {
        "HOOVER",  "VALBERG", "BELLAVITA", "HIGHONE",   "LISTO",       "VEDETTE",       "BRANDT",
        "BEKO",    "CANDY",   "INDESIT",   "WHIRLPOOL", "ELECTROLUX",  "AEG",           "MIELE",
        "BOSCH",   "SIEMENS", "PHILIPS",   "HOTPOINT",  "ARISTON",     "FAGOR",         "SAUTER",
        "THOMSON", "FAURE",   "ROWENTA",   "MOULINEX",  "SEB",         "TEFAL",         "KRUPS",
        "CALOR",   "SAMSUNG", "LG",        "SONY",      "TCL",         "HISENSE",       "PANASONIC",
        "SHARP",   "GRUNDIG", "ATLANTIC",  "THERMOR",   "DE DIETRICH", "SAUNIER DUVAL", "ELM LEBLANC"};
    return brands;
}

// Substrings of the upper-cased designation; a trailing space, as in "SAC ", keeps "SACHET" from
// matching.
const QStringList &accessoryKeywords()
{
    static const QStringList keywords = {"TUYAU",         "CABLE",      QString::fromUtf8("CÂBLE"),
                                         "ADAPT",         "ADAPTATEUR", "INSTALL",
                                         "HOUSSE",        "PRISE",      "RALLONGE",
                                         "FILTRE",        "SAC ",       "PILES",
                                         "PILE ",         "DETARTRANT", QString::fromUtf8("DÉTARTRANT"),
                                         "NETTOYANT",     "LESSIVE",    "ENTRETIEN",
                                         "LIVRAISON",     "POSE",       "INSTALLATION",
                                         "MAIN D'OEUVRE", "GARANTIE +", "EXTENSION",
                                         "ASSURANCE"};
    return keywords;
}

// Brand words between word boundaries, compiled once.
const std::vector<std::unique_ptr<Pattern>> &brandPatterns()
{
    // Built once in ticketBrands order; the word boundaries keep a short brand such as "LG" from
    // matching inside a longer word.
    static const auto patterns = [] {
        std::vector<std::unique_ptr<Pattern>> list;
        for (const QString &brand : ticketBrands())
            list.push_back(std::make_unique<Pattern>(QStringLiteral("\\b") + brand + QStringLiteral("\\b"),
                                                     Pattern::NoOptions, false));
        return list;
    }();
    return patterns;
}

bool isDesignation(const QString &line)
{
    // A designation needs six user-perceived characters and an upper-case letter, and its
    // lower-cased text holds none of the excluded phrases below.
    if (characterCount(line) < 6 || !containsUpperCase(line))
        return false;
    const QString lower = line.toLower();
    return !lower.contains(QLatin1String("electro depot ed")) &&
           !startsWithAny(lower,
                          {QStringLiteral("eco-part"), QStringLiteral("total"), QStringLiteral("garantie")});
}

WarrantyCategory prefixCategory(const QString &upper)
{
    // First matching row wins: "OLED 55C3" gives tv, and a designation matching no row gives
    // other.
    for (const PrefixCategory &row : kTicketPrefixCategories) {
        if (upper.startsWith(QLatin1String(row.prefix)))
            return row.category;
    }
    return WarrantyCategory::other;
}

void setBrandAndName(ProductInfo &product, const QString &line, const QString &upper, const QString &code)
{
    for (qsizetype b = 0; b < ticketBrands().size(); ++b) {
        const auto match = brandPatterns()[b]->match(upper);
        if (!match.hasMatch())
            continue;
        const QString word = ticketBrands()[b];
        const QString brand = capitalized(word);
        // Skip as many characters of the line as precede the word in its upper-cased form.
        const qsizetype skip = characterCount(upper.left(match.capturedStart(0))) + characterCount(word);
        const QString head = leftCharacters(line, skip);
        const QString rest =
            head.size() >= line.size() ? QString() : trimmedWhiteSpace(line.mid(head.size()));
        product.brand = brand;
        product.name = rest.isEmpty() ? brand : brand + u' ' + rest;
        product.reference = rest.isEmpty() ? code : rest;
        return;
    }
    // No brand word found: the whole designation is the name and the article code the reference.
    product.name = line;
    product.reference = code;
}

bool isSelected(const QStringList &lines, qsizetype i, bool accessory)
{
    // Looks at lines i + 2 to i + 5: a guarantee line selects a non-accessory, while another
    // article line first, or neither, leaves it unselected.
    const qsizetype end = std::min(lines.size(), i + 6);
    for (qsizetype j = i + 2; j < end; ++j) {
        if (lines[j].toLower().contains(QLatin1String("garantie jusqu")))
            return !accessory;
        if (kArticleLine.matches(trimmedWhiteSpace(lines[j])))
            return false;
    }
    return false;
}

} // namespace

QList<ProductInfo> parseElectroDepotTicket(const QStringList &lines)
{
    QList<ProductInfo> products;
    // Fewer than two lines can hold no pair, and nothing is read when the article pattern is not
    // valid.
    if (lines.size() < 2 || !kArticleLine.isValid())
        return products;
    qsizetype i = 0;
    // Stops one line early since a designation needs the following line as its article.
    while (i < lines.size() - 1) {
        const QString line = trimmedWhiteSpace(lines[i]);
        if (!isDesignation(line)) {
            ++i;
            continue;
        }
        const auto article = kArticleLine.match(trimmedWhiteSpace(lines[i + 1]));
        // A match without its total group is treated as no article.
        if (!article.hasMatch() || article.capturedStart(2) < 0) {
            ++i;
            continue;
        }
        const QString upper = line.toUpper();
        ProductInfo product;
        // Spaces are removed before reading, so «1 299,00» gives 1299.
        product.price = readAmount(withoutWhiteSpace(article.captured(2)));
        product.category = prefixCategory(upper);
        setBrandAndName(product, line, upper, article.captured(1));
        // A maker the ticket's brand words do not know may still be named on the line.
        if (!product.brand)
            product.brand = WarrantyKnowledgeBase::detectProductBrand(line.toLower());
        product.isSelected = isSelected(lines, i, containsAny(upper, accessoryKeywords()));
        products.append(product);
        // Both lines of the pair are consumed, so an article line is never tested as a
        // designation.
        i += 2;
    }
    return products;
}

} // namespace kestrova::TillTicketParser
