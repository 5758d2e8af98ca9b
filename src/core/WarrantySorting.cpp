#include "core/WarrantySorting.h"

#include <algorithm>

namespace kestrova {

void sortByDaysRemaining(WarrantyList &warranties, const Moment &moment)
{
    // Keys first: the comparison must not redo calendar arithmetic at every step.
    QList<std::pair<int, WarrantyPtr>> keyed;
    keyed.reserve(warranties.size());
    for (const WarrantyPtr &w : warranties)
        keyed.append({w->daysRemaining(moment), w});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        warranties[i] = keyed[i].second;
}

} // namespace kestrova
