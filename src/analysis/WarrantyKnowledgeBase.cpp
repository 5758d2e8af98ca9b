/*
 * Puts a product or document text into a warranty category, finds its brand from fixed keyword
 * tables, and fills in default warranty months. The tables are function-local statics. On first
 * use, the category phrases and brand patterns are compiled into matchers that are kept for later
 * calls. Category detection first runs the compiled rules on normalized text in table order, then
 * a fallback keyword list on the text as given. Brand detection runs the main table on normalized
 * text, then the secondary table on the text as given, and for products a product-only table. In
 * each table the first match wins, so table order settles texts that fit several entries.
 */
#include "analysis/WarrantyKnowledgeBase.h"

#include "analysis/LineTests.h"
#include "analysis/Pattern.h"
#include "analysis/TextConventions.h"

#include <QStringMatcher>

#include <memory>
#include <vector>

namespace kestrova::WarrantyKnowledgeBase {

using TextConventions::utf8List;

namespace {

// Keeps the literal pairs in their order, which is the order firstBrand tries them in.
QList<BrandRule> brandList(std::initializer_list<std::pair<const char *, const char *>> rules)
{
    QList<BrandRule> list;
    for (const auto &[pattern, brand] : rules)
        list.append({QString::fromUtf8(pattern), QString::fromUtf8(brand)});
    return list;
}

// One phrase of a category rule as it is tried: a substring test for phrases of more than
// three characters, a whole-word pattern for the short ones.
struct PhraseMatcher {
    // Always built, but tested only when wholeWord is null.
    QStringMatcher phrase;
    // Set for phrases of three characters or fewer after trimming, such as «nas», «vae» or «mba »
    // (trimmed to «mba»); shared_ptr keeps the matcher copyable inside std::vector.
    std::shared_ptr<Pattern> wholeWord;

    bool matches(const QString &normalized) const
    {
        // The text must already be normalized the way the phrases were at compile time.
        return wholeWord ? wholeWord->matches(normalized) : phrase.indexIn(normalized) >= 0;
    }
};

// Matchers keep their phrases' table order. The default months are not carried over;
// defaultMonthsForCategory reads categoryRules directly.
struct CompiledCategoryRule {
    WarrantyCategory category;
    std::vector<PhraseMatcher> phrases;
};

struct CompiledBrandRule {
    std::shared_ptr<Pattern> pattern;
    QString brand;
};

// Compiled once: compiling gives the same pattern at every call.
const std::vector<CompiledCategoryRule> &compiledCategoryRules()
{
    // The lambda runs once, on the first call; C++ initializes a function-local static only once,
    // even under concurrent first calls.
    static const std::vector<CompiledCategoryRule> rules = [] {
        std::vector<CompiledCategoryRule> compiled;
        for (const CategoryRule &rule : categoryRules()) {
            CompiledCategoryRule entry{rule.category, {}};
            for (const QString &phrase : rule.phrases) {
                // Phrases go through the same normalization as the text they are tested against;
                // one that normalizes to nothing is skipped.
                const QString p = LineTests::normalizeText(phrase);
                if (p.isEmpty())
                    continue;
                const QString t = TextConventions::trimmedWhiteSpace(p);
                // Length is measured on the trimmed phrase. The substring matcher keeps the
                // untrimmed phrase with its spaces, while the whole-word pattern uses the trimmed
                // and escaped one.
                if (TextConventions::characterCount(t) > 3) {
                    entry.phrases.push_back({QStringMatcher(p), nullptr});
                } else {
                    // For «nas» this gives \bnas\b, which matches «nas 4 baies» but not
                    // «dynastie».
                    const QString source =
                        QStringLiteral("\\b") + Pattern::escaped(t) + QStringLiteral("\\b");
                    entry.phrases.push_back(
                        {QStringMatcher(p),
                         std::make_shared<Pattern>(source, Pattern::CaseInsensitive, false)});
                }
            }
            compiled.push_back(std::move(entry));
        }
        return compiled;
    }();
    return rules;
}

// Wraps each pattern in word boundaries unless it already holds one, so «dell» becomes \bdell\b
// while «lg electronics|\blg\b» is compiled as written. The brands keep the table's order.
std::vector<CompiledBrandRule> compileBrands(const QList<BrandRule> &rules)
{
    std::vector<CompiledBrandRule> compiled;
    for (const BrandRule &rule : rules) {
        // Without a group: in a pattern with alternatives the boundaries bind only its ends.
        const QString source = rule.pattern.contains(QLatin1String("\\b"))
                                   ? rule.pattern
                                   : QStringLiteral("\\b") + rule.pattern + QStringLiteral("\\b");
        compiled.push_back({std::make_shared<Pattern>(source, Pattern::CaseInsensitive, false), rule.brand});
    }
    return compiled;
}

const std::vector<CompiledBrandRule> &compiledBrandRules()
{
    // Each brand table is compiled once, on its first use.
    static const auto rules = compileBrands(brandRules());
    return rules;
}

const std::vector<CompiledBrandRule> &compiledSecondaryBrandRules()
{
    static const auto rules = compileBrands(secondaryBrandRules());
    return rules;
}

const std::vector<CompiledBrandRule> &compiledProductOnlyBrandRules()
{
    static const auto rules = compileBrands(productOnlyBrandRules());
    return rules;
}

// Returns the brand of the first rule, in table order, whose pattern compiled and matches;
// patterns that failed to compile are passed over, and generatedPatterns reports their validity.
// For example, «redmi note 12» gives «Xiaomi».
std::optional<QString> firstBrand(const std::vector<CompiledBrandRule> &rules, const QString &text)
{
    for (const CompiledBrandRule &rule : rules) {
        if (rule.pattern->isValid() && rule.pattern->matches(text))
            return rule.brand;
    }
    return std::nullopt;
}

} // namespace

// Eight categories, each with 24 months by default. Phrases are written without accents or
// apostrophes («ballon d eau chaude») because they are matched against normalized text. Categories
// are tried in this order, so a text naming both «ipad» and «casque» is a computer.
const QList<CategoryRule> &categoryRules()
{
    static const QList<CategoryRule> rules = {
        {WarrantyCategory::computer, 24,
         utf8List({"macbook",
                   "mba ",
                   "mbp ",
                   "imac",
                   "mac mini",
                   "mac studio",
                   "ordinateur",
                   "ordinateur portable",
                   "pc portable",
                   "pc gamer",
                   "unite centrale",
                   "desktop",
                   "laptop",
                   "notebook",
                   "chromebook",
                   "thinkpad",
                   "surface pro",
                   "surface laptop",
                   "ipad",
                   "tablette",
                   "ecran pc",
                   "moniteur pc",
                   "nas",
                   "routeur",
                   "imprimante"})},
        {WarrantyCategory::phone, 24,
         utf8List({"iphone", "smartphone", "telephone", "telephone portable", "mobile nu", "galaxy s",
                   "galaxy z", "pixel", "redmi", "xiaomi", "huawei", "honor", "oneplus", "oppo", "realme",
                   "motorola edge"})},
        {WarrantyCategory::audio, 24, utf8List({"airpods",        "casque",
                                                "casque audio",   "casque bluetooth",
                                                "ecouteurs",      "ecouteur",
                                                "earbuds",        "headphones",
                                                "enceinte",       "enceinte bluetooth",
                                                "barre de son",   "home cinema",
                                                "ampli",          "amplificateur",
                                                "platine vinyle", "microphone",
                                                "sonos",          "jbl",
                                                "bose",           "beats",
                                                "marshall",       "wh-1000",
                                                "wf-1000"})},
        {WarrantyCategory::watch, 24,
         utf8List({"apple watch", "galaxy watch", "montre connectee", "smartwatch", "garmin", "fitbit",
                   "amazfit", "huawei watch", "polar", "withings"})},
        {WarrantyCategory::appliance, 24,
         utf8List({"lave linge",
                   "lave-linge",
                   "machine a laver",
                   "seche linge",
                   "seche-linge",
                   "lave vaisselle",
                   "lave-vaisselle",
                   "refrigerateur",
                   "frigo",
                   "congelateur",
                   "four",
                   "four encastrable",
                   "micro onde",
                   "micro-onde",
                   "plaque de cuisson",
                   "plaque cuisson",
                   "plaque induction",
                   "plaque vitroceramique",
                   "table cuisson",
                   "cuisiniere",
                   "hotte",
                   "robot cuisine",
                   "robot patissier",
                   "mixeur",
                   "blender",
                   "thermomix",
                   "kitchenaid",
                   "cafetiere",
                   "expresso",
                   "machine cafe",
                   "grille pain",
                   "aspirateur",
                   "robot aspirateur",
                   "dyson v",
                   "climatiseur",
                   "climatisation",
                   "mono split",
                   "multi split",
                   "pompe a chaleur",
                   "pac air eau",
                   "pac air air",
                   "chaudiere",
                   "chauffe eau",
                   "chauffe-eau",
                   "ballon d eau chaude",
                   "ballon eau chaude",
                   "cumulus",
                   "thermodynamique",
                   "adoucisseur",
                   "radiateur",
                   "seche serviette"})},
        {WarrantyCategory::tv, 24,
         utf8List({"television", "televiseur", "smart tv", "tv led", "tv oled", "oled tv", "qled", "mini led",
                   "ecran plat", "videoprojecteur", "video projecteur", "projecteur home cinema", "tcl tv",
                   "lg tv", "samsung tv", "sony tv"})},
        {WarrantyCategory::car, 24,
         utf8List({"voiture",
                   "vehicule",
                   "automobile",
                   "auto neuve",
                   "moto",
                   "scooter",
                   "velo electrique",
                   "vae",
                   "e-bike",
                   "trottinette electrique",
                   "batterie auto",
                   "batterie voiture",
                   "pneu",
                   "pneumatique",
                   "autoradio",
                   "dashcam",
                   "wallbox",
                   "renault",
                   "peugeot",
                   "citroen",
                   "dacia",
                   "tesla",
                   "toyota",
                   "volkswagen"})},
        {WarrantyCategory::home, 24,
         utf8List({"abri de jardin",
                   "abri bois",
                   "pergola",
                   "portail",
                   "porte de garage",
                   "volet roulant",
                   "store banne",
                   "fenetre",
                   "porte entree",
                   "alarme",
                   "camera de surveillance",
                   "domotique",
                   "thermostat",
                   "outil electrique",
                   "perceuse",
                   "visseuse",
                   "scie sauteuse",
                   "scie circulaire",
                   "meuleuse",
                   "tondeuse",
                   "robot tondeuse",
                   "tronconneuse",
                   "taille haie",
                   "nettoyeur haute pression",
                   "karcher",
                   "gazon synthetique",
                   "carrelage",
                   "parquet",
                   "matelas",
                   "canape",
                   "jardin",
                   "serre"})},
    };
    return rules;
}

// Patterns are regular-expression sources, with alternatives («karcher|kaercher») and spacing
// («black\s*&\s*decker»). Several names give one brand: «redmi» → Xiaomi, «playstation» → Sony,
// «xbox» → Microsoft. Entries are tried in order, so the earliest match in this list decides.
const QList<BrandRule> &brandRules()
{
    static const QList<BrandRule> rules = brandList({{"apple", "Apple"},
                                                     {"samsung", "Samsung"},
                                                     {"sony", "Sony"},
                                                     {"lg electronics|\\blg\\b", "LG"},
                                                     {"microsoft", "Microsoft"},
                                                     {"google", "Google"},
                                                     {"huawei", "Huawei"},
                                                     {"honor", "Honor"},
                                                     {"xiaomi", "Xiaomi"},
                                                     {"redmi", "Xiaomi"},
                                                     {"oppo", "Oppo"},
                                                     {"oneplus", "OnePlus"},
                                                     {"bose", "Bose"},
                                                     {"beats", "Beats"},
                                                     {"sonos", "Sonos"},
                                                     {"\\bjbl\\b", "JBL"},
                                                     {"marshall", "Marshall"},
                                                     {"dyson", "Dyson"},
                                                     {"dell", "Dell"},
                                                     {"\\bhp\\b", "HP"},
                                                     {"lenovo", "Lenovo"},
                                                     {"asus", "ASUS"},
                                                     {"acer", "Acer"},
                                                     {"msi", "MSI"},
                                                     {"nintendo", "Nintendo"},
                                                     {"playstation", "Sony"},
                                                     {"xbox", "Microsoft"},
                                                     {"hoover", "Hoover"},
                                                     {"valberg", "Valberg"},
                                                     {"bellavita", "Bellavita"},
                                                     {"highone|high one", "Highone"},
                                                     {"listo", "Listo"},
                                                     {"vedette", "Vedette"},
                                                     {"brandt", "Brandt"},
                                                     {"beko", "Beko"},
                                                     {"candy", "Candy"},
                                                     {"indesit", "Indesit"},
                                                     {"whirlpool", "Whirlpool"},
                                                     {"electrolux", "Electrolux"},
                                                     {"\\baeg\\b", "AEG"},
                                                     {"miele", "Miele"},
                                                     {"bosch", "Bosch"},
                                                     {"siemens", "Siemens"},
                                                     {"philips", "Philips"},
                                                     {"hotpoint", "Hotpoint"},
                                                     {"ariston", "Ariston"},
                                                     {"fagor", "Fagor"},
                                                     {"sauter", "Sauter"},
                                                     {"thomson", "Thomson"},
                                                     {"faure", "Faure"},
                                                     {"rowenta", "Rowenta"},
                                                     {"moulinex", "Moulinex"},
                                                     {"\\bseb\\b", "SEB"},
                                                     {"tefal", "Tefal"},
                                                     {"krups", "Krups"},
                                                     {"calor", "Calor"},
                                                     {"babyliss", "BaByliss"},
                                                     {"braun", "Braun"},
                                                     {"remington", "Remington"},
                                                     {"atlantic", "Atlantic"},
                                                     {"thermor", "Thermor"},
                                                     {"de dietrich", "De Dietrich"},
                                                     {"saunier duval", "Saunier Duval"},
                                                     {"elm leblanc", "ELM Leblanc"},
                                                     {"chappee", "Chappee"},
                                                     {"renault", "Renault"},
                                                     {"peugeot", "Peugeot"},
                                                     {"citroen", "Citroen"},
                                                     {"dacia", "Dacia"},
                                                     {"tesla", "Tesla"},
                                                     {"toyota", "Toyota"},
                                                     {"volkswagen|\\bvw\\b", "Volkswagen"},
                                                     {"bosch professional", "Bosch Professional"},
                                                     {"makita", "Makita"},
                                                     {"dewalt", "DeWalt"},
                                                     {"ryobi", "Ryobi"},
                                                     {"black\\s*&\\s*decker|black et decker", "Black+Decker"},
                                                     {"karcher|kaercher", "Karcher"},
                                                     {"hager", "Hager"},
                                                     {"somfy", "Somfy"},
                                                     {"netatmo", "Netatmo"}});
    return rules;
}

// Largely repeats the main table but is applied by detectBrand to the text as given, not
// normalized. «hp» needs no boundaries of its own here because compileBrands adds them.
const QList<BrandRule> &secondaryBrandRules()
{
    static const QList<BrandRule> rules = brandList({{"apple", "Apple"},
                                                     {"samsung", "Samsung"},
                                                     {"sony", "Sony"},
                                                     {"lg electronics|\\blg\\b", "LG"},
                                                     {"microsoft", "Microsoft"},
                                                     {"google", "Google"},
                                                     {"huawei", "Huawei"},
                                                     {"xiaomi", "Xiaomi"},
                                                     {"bose", "Bose"},
                                                     {"dyson", "Dyson"},
                                                     {"dell", "Dell"},
                                                     {"hp", "HP"},
                                                     {"lenovo", "Lenovo"},
                                                     {"asus", "ASUS"},
                                                     {"acer", "Acer"},
                                                     {"hoover", "Hoover"},
                                                     {"valberg", "Valberg"},
                                                     {"bellavita", "Bellavita"},
                                                     {"highone", "Highone"},
                                                     {"listo", "Listo"},
                                                     {"vedette", "Vedette"},
                                                     {"brandt", "Brandt"},
                                                     {"beko", "Beko"},
                                                     {"candy", "Candy"},
                                                     {"indesit", "Indesit"},
                                                     {"whirlpool", "Whirlpool"},
                                                     {"electrolux", "Electrolux"},
                                                     {"\\baeg\\b", "AEG"},
                                                     {"miele", "Miele"},
                                                     {"bosch", "Bosch"},
                                                     {"siemens", "Siemens"},
                                                     {"philips", "Philips"},
                                                     {"hotpoint", "Hotpoint"},
                                                     {"ariston", "Ariston"},
                                                     {"fagor", "Fagor"},
                                                     {"sauter", "Sauter"},
                                                     {"thomson", "Thomson"},
                                                     {"faure", "Faure"},
                                                     {"rowenta", "Rowenta"},
                                                     {"moulinex", "Moulinex"},
                                                     {"\\bseb\\b", "SEB"},
                                                     {"tefal", "Tefal"},
                                                     {"krups", "Krups"},
                                                     {"calor", "Calor"},
                                                     {"babyliss", "BaByliss"},
                                                     {"braun", "Braun"},
                                                     {"remington", "Remington"}});
    return rules;
}

// Consulted only by detectProductBrand, after both other tables have found nothing.
const QList<BrandRule> &productOnlyBrandRules()
{
    static const QList<BrandRule> rules = brandList({{"garmin", "Garmin"},
                                                     {"fitbit", "Fitbit"},
                                                     {"withings", "Withings"},
                                                     {"amazfit", "Amazfit"},
                                                     {"kitchenaid", "KitchenAid"},
                                                     {"\\btcl\\b", "TCL"},
                                                     {"motorola", "Motorola"},
                                                     {"realme", "Realme"}});
    return rules;
}

// Matched with containsAny against the text as given, so keywords keep their accents, hyphens and
// apostrophes («pompe à chaleur», «ballon d'eau»). The order differs from categoryRules: tv comes
// last, so a text that also holds a home or car keyword is given that category instead.
const QList<std::pair<WarrantyCategory, QStringList>> &fallbackCategoryKeywords()
{
    static const QList<std::pair<WarrantyCategory, QStringList>> keywords = {
        {WarrantyCategory::computer,
         utf8List({"macbook", "mba ", "mbp ", "mac mini", "imac", "ordinateur", "laptop", "pc portable",
                   "ipad", "tablette", "surface", "thinkpad", "chromebook"})},
        {WarrantyCategory::phone, utf8List({"iphone", "samsung galaxy", "smartphone", "téléphone portable",
                                            "pixel", "xiaomi", "huawei", "oneplus", "redmi"})},
        {WarrantyCategory::audio, utf8List({"airpods", "casque audio", "écouteurs", "enceinte", "bose",
                                            "sony wh", "beats", "sonos", "marshall", "jbl", "harman"})},
        {WarrantyCategory::watch, utf8List({"apple watch", "montre connectée", "garmin", "fitbit",
                                            "samsung watch", "huawei watch", "amazfit"})},
        {WarrantyCategory::appliance,
         utf8List({"lave-linge",    "lave-vaisselle",  "frigo",        "réfrigérateur", "four",
                   "micro-onde",    "aspirateur",      "cafetière",    "grille-pain",   "mixeur",
                   "robot cuisine", "cuisinière",      "sèche-linge",  "congélateur",   "climatiseur",
                   "climatisation", "mono-split",      "adoucisseur",  "chauffe-eau",   "chaudière",
                   "chaudiere",     "pompe à chaleur", "ballon d'eau", "radiateur",     "sèche-serviette"})},
        {WarrantyCategory::car,
         utf8List({"voiture", "moto", "vélo électrique", "scooter", "automobile", "pneu", "batterie auto",
                   "renault", "peugeot", "citroën", "tesla"})},
        {WarrantyCategory::home, utf8List({"gazon",          "pelouse synthétique",
                                           "abri",           "abri de jardin",
                                           "abri bois",      "bordure",
                                           "terrasse",       "clôture",
                                           "cloture",        "portail",
                                           "pergola",        "cabane",
                                           "carrelage",      "parquet",
                                           "aménagement",    "amenagement",
                                           "jardin",         "serre",
                                           "cloueur",        "lambris",
                                           "store",          "volet",
                                           "porte de garage"})},
        {WarrantyCategory::tv, utf8List({"télévision", "smart tv", "oled tv", "qled", "samsung tv", "lg tv",
                                         "sony tv", "tcl tv", "moniteur gaming"})},
    };
    return keywords;
}

// Lists the source and validity of every whole-word category pattern and every main and secondary
// brand pattern. Substring phrases have no pattern to list, and product-only brand patterns are
// not included.
QList<std::pair<QString, bool>> generatedPatterns()
{
    QList<std::pair<QString, bool>> patterns;
    for (const CompiledCategoryRule &rule : compiledCategoryRules()) {
        for (const PhraseMatcher &phrase : rule.phrases) {
            if (phrase.wholeWord)
                patterns.append({phrase.wholeWord->source(), phrase.wholeWord->isValid()});
        }
    }
    for (const auto *rules : {&compiledBrandRules(), &compiledSecondaryBrandRules()}) {
        for (const CompiledBrandRule &rule : *rules)
            patterns.append({rule.pattern->source(), rule.pattern->isValid()});
    }
    return patterns;
}

// Returns other when no phrase of any category matches.
WarrantyCategory categoryFromKnowledgeBase(const QString &text)
{
    const QString normalized = LineTests::normalizeText(text);
    for (const CompiledCategoryRule &rule : compiledCategoryRules()) {
        for (const PhraseMatcher &phrase : rule.phrases) {
            if (phrase.matches(normalized))
                return rule.category;
        }
    }
    return WarrantyCategory::other;
}

// The fallback keywords are consulted only when the compiled rules give other.
WarrantyCategory detectCategory(const QString &text)
{
    const WarrantyCategory category = categoryFromKnowledgeBase(text);
    if (category != WarrantyCategory::other)
        return category;
    for (const auto &[fallback, keywords] : fallbackCategoryKeywords()) {
        if (TextConventions::containsAny(text, keywords))
            return fallback;
    }
    return WarrantyCategory::other;
}

// Only the main table is searched here, on normalized text.
std::optional<QString> brandFromKnowledgeBase(const QString &text)
{
    return firstBrand(compiledBrandRules(), LineTests::normalizeText(text));
}

// The secondary table receives the text unnormalized, unlike the main one.
std::optional<QString> detectBrand(const QString &text)
{
    if (auto brand = brandFromKnowledgeBase(text))
        return brand;
    return firstBrand(compiledSecondaryBrandRules(), text);
}

// Product-only brands come last, so a text naming both «samsung» and «garmin» gives Samsung.
std::optional<QString> detectProductBrand(const QString &text)
{
    if (auto brand = detectBrand(text))
        return brand;
    return firstBrand(compiledProductOnlyBrandRules(), LineTests::normalizeText(text));
}

// No category gives none. A category listed in categoryRules gives its months, which is 24 for
// each of them. custom gives none, and any other category, other included, falls back to 24.
std::optional<int> defaultMonthsForCategory(std::optional<WarrantyCategory> category)
{
    if (!category)
        return std::nullopt;
    for (const CategoryRule &rule : categoryRules()) {
        if (rule.category == *category)
            return rule.defaultWarrantyMonths;
    }
    if (*category == WarrantyCategory::custom)
        return std::nullopt;
    return 24;
}

// Document months are filled first, then every product without months takes them. Only when the
// document still has none (its category absent or custom) does a product fall back to its own
// category: no document category and a phone product give that product 24.
void applyDefaultWarranty(ParsedWarrantyInfo &info)
{
    if (!info.warrantyMonths)
        info.warrantyMonths = defaultMonthsForCategory(info.category);
    for (ProductInfo &product : info.products) {
        if (!product.warrantyMonths)
            product.warrantyMonths =
                info.warrantyMonths ? info.warrantyMonths : defaultMonthsForCategory(product.category);
    }
}

} // namespace kestrova::WarrantyKnowledgeBase
