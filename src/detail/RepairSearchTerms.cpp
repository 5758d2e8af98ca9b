/*
 * Maps each warranty category to a French search text and a list of OpenStreetMap tags, all held
 * in one static table that termsOf scans. The three public functions read from that lookup:
 * searchText decodes the stored text, repairSearchQuery appends the brand to it, and shopTags
 * returns the row's tag list. A category with no row gets the last row instead.
 */
#include "detail/RepairSearchTerms.h"

#include <iterator>

namespace kestrova {

namespace {

// One table row: the category it answers for, the search text as a UTF-8 C string that searchText
// decodes, and the tags of which any one makes a place a candidate.
struct CategoryTerms {
    WarrantyCategory category;
    const char *searchText;
    QList<OsmTag> tags;
};

// One row per category. Repairers of electronics are mapped as a craft; many phone, computer
// and hi-fi shops repair what they sell, so they are candidates too.
const OsmTag electronicsRepair{QStringLiteral("craft"), QStringLiteral("electronics_repair")};
const OsmTag repairShop{QStringLiteral("shop"), QStringLiteral("repair")};

// Returns a reference into static storage, so the row stays valid for the rest of the program; the
// first row whose category matches wins.
const CategoryTerms &termsOf(WarrantyCategory category)
{
    // Function-local static: the rows are built on the first call and reused by every later one.
    static const CategoryTerms table[] = {
        {WarrantyCategory::phone,
         "réparation smartphone téléphone",
         {electronicsRepair, {QStringLiteral("shop"), QStringLiteral("mobile_phone")}, repairShop}},
        {WarrantyCategory::tv,
         "réparation TV écran",
         {electronicsRepair, {QStringLiteral("shop"), QStringLiteral("electronics")}, repairShop}},
        {WarrantyCategory::appliance,
         "réparation électroménager",
         {electronicsRepair, {QStringLiteral("shop"), QStringLiteral("appliance")}, repairShop}},
        {WarrantyCategory::computer,
         "réparation ordinateur informatique",
         {electronicsRepair, {QStringLiteral("shop"), QStringLiteral("computer")}, repairShop}},
        {WarrantyCategory::watch,
         "horlogerie réparation montre",
         {{QStringLiteral("craft"), QStringLiteral("watchmaker")},
          {QStringLiteral("shop"), QStringLiteral("watches")}}},
        {WarrantyCategory::audio,
         "réparation audio hi-fi",
         {electronicsRepair, {QStringLiteral("shop"), QStringLiteral("hifi")}, repairShop}},
        {WarrantyCategory::car,
         "garage automobile mécanique",
         {{QStringLiteral("shop"), QStringLiteral("car_repair")}}},
        {WarrantyCategory::home,
         "réparation maison jardin bricolage",
         {{QStringLiteral("shop"), QStringLiteral("doityourself")},
          {QStringLiteral("shop"), QStringLiteral("hardware")},
          {QStringLiteral("shop"), QStringLiteral("garden_centre")},
          {QStringLiteral("craft"), QStringLiteral("handyman")}}},
        {WarrantyCategory::other, "réparation électronique", {electronicsRepair, repairShop}},
        {WarrantyCategory::custom, "réparation électronique", {electronicsRepair, repairShop}},
    };
    for (const CategoryTerms &terms : table)
        if (terms.category == category)
            return terms;
    // The fallback depends on the custom row staying last; reordering the table changes what an
    // unmatched category gets.
    return table[std::size(table) - 1];
}

} // namespace

QString RepairSearchTerms::searchText(WarrantyCategory category)
{
    // The texts hold accented letters, which is why they are decoded as UTF-8.
    return QString::fromUtf8(termsOf(category).searchText);
}

QString RepairSearchTerms::repairSearchQuery(WarrantyCategory category, const std::optional<QString> &brand)
{
    const QString text = searchText(category);
    // Example: category car with brand "Peugeot" gives "garage automobile mécanique Peugeot"; with
    // no brand the category text is returned alone.
    return brand ? text + QLatin1Char(' ') + *brand : text;
}

QList<OsmTag> RepairSearchTerms::shopTags(WarrantyCategory category)
{
    return termsOf(category).tags;
}

} // namespace kestrova
