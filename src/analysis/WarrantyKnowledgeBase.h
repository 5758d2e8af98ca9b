#pragma once

#include "analysis/ParsedWarrantyInfo.h"
#include "core/WarrantyCategory.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace kestrova {

// Keyword phrases per category, brand patterns and default warranty lengths.
// The first matching entry of a table wins, so every table's order is behaviour.
namespace WarrantyKnowledgeBase {

struct CategoryRule {
    WarrantyCategory category;
    int defaultWarrantyMonths;
    QStringList phrases;
};

struct BrandRule {
    QString pattern;
    QString brand;
};

const QList<CategoryRule> &categoryRules();
const QList<BrandRule> &brandRules();
const QList<BrandRule> &secondaryBrandRules();
// Makers named on a product's own line that the document-wide tables do not know.
const QList<BrandRule> &productOnlyBrandRules();
const QList<std::pair<WarrantyCategory, QStringList>> &fallbackCategoryKeywords();

// Every pattern the tables generate, as compiled, with whether it compiled.
QList<std::pair<QString, bool>> generatedPatterns();

WarrantyCategory categoryFromKnowledgeBase(const QString &text);
// Never none: `other` when nothing is found. Callers pass lower-cased text.
WarrantyCategory detectCategory(const QString &text);
std::optional<QString> brandFromKnowledgeBase(const QString &text);
std::optional<QString> detectBrand(const QString &text);
// The brand a product's own line or designation names, the makers of watches and the like
// included; none when it names none.
std::optional<QString> detectProductBrand(const QString &text);
std::optional<int> defaultMonthsForCategory(std::optional<WarrantyCategory> category);
void applyDefaultWarranty(ParsedWarrantyInfo &info);

} // namespace WarrantyKnowledgeBase

} // namespace kestrova
