/*
 * Rewrites a designation that begins with one of the table's abbreviations, in any letter case,
 * into its display name. The screen-size rows add the first two-digit figure after the
 * abbreviation, the AirPods row picks a model from the rest, and the other rows give the display
 * name alone. A designation that matches no row is returned unchanged.
 */
#include "analysis/ProductNameCleaner.h"

#include "analysis/Pattern.h"
#include "analysis/TextConventions.h"

namespace kestrova::ProductNameCleaner {

namespace {

enum class Rule { screenSize, modelWord, displayNameOnly };

struct Abbreviation {
    const char *abbreviation;
    const char *displayName;
    Rule rule;
};

// No abbreviation begins another, so at most one row applies.
constexpr Abbreviation kAppleAbbreviations[] = {
    {"MBA", "MacBook Air", Rule::screenSize},        {"MBP", "MacBook Pro", Rule::screenSize},
    {"AIRPODS", "AirPods", Rule::modelWord},         {"IPHONE", "iPhone", Rule::displayNameOnly},
    {"IPAD", "iPad", Rule::displayNameOnly},         {"IMAC", "iMac", Rule::displayNameOnly},
    {"WATCH", "Apple Watch", Rule::displayNameOnly}, {"HOMEPOD", "HomePod", Rule::displayNameOnly},
    {"AIRTAG", "AirTag", Rule::displayNameOnly},     {"PENCIL", "Apple Pencil", Rule::displayNameOnly},
    {"MAGIC", "Magic", Rule::displayNameOnly},
};

const Pattern kTwoDigits("\\d{2}");

// The checks run in order and the first that hits wins: «AIRPODS PRO 4» gives AirPods 4, while
// «AIRPODS PRO 2» gives AirPods Pro.
QString airPodsName(const QString &rest)
{
    if (rest.toLower().contains(QLatin1String("anc")) || rest.contains(u'4'))
        return QStringLiteral("AirPods 4");
    if (rest.contains(QLatin1String("pro")) || rest.toLower().contains(QLatin1String("pro")))
        return QStringLiteral("AirPods Pro");
    // Compared as written: «AIRPODS MAX» stays plain AirPods.
    if (rest.contains(QLatin1String("max")))
        return QStringLiteral("AirPods Max");
    return QStringLiteral("AirPods");
}

} // namespace

QString cleanProductName(const QString &name)
{
    // The prefix test runs on an upper-cased copy, so «mba 13» matches too, while the rest is cut
    // from the name as written.
    const QString upper = name.toUpper();
    for (const Abbreviation &row : kAppleAbbreviations) {
        const QString abbreviation = QLatin1String(row.abbreviation);
        if (!upper.startsWith(abbreviation))
            continue;
        const QString displayName = QLatin1String(row.displayName);
        // Skips as many characters as the abbreviation has, then trims what is left.
        const QString rest = TextConventions::trimmedWhiteSpace(
            name.mid(TextConventions::leftCharacters(name, abbreviation.size()).size()));
        switch (row.rule) {
        case Rule::screenSize: {
            const auto match = kTwoDigits.match(rest);
            // «MBA 13 M3 8GO» gives rest «13 M3 8GO», first two digits «13», result MacBook Air
            // 13"; with no two adjacent digits the display name stands alone.
            return match.hasMatch() ? displayName + u' ' + match.captured(0) + u'"' : displayName;
        }
        case Rule::modelWord:
            return airPodsName(rest);
        case Rule::displayNameOnly:
            return displayName;
        }
    }
    return name;
}

} // namespace kestrova::ProductNameCleaner
