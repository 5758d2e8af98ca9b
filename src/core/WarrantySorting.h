#pragma once

#include "core/Warranty.h"

#include <algorithm>
#include <utility>

namespace kestrova {

// Fewest days remaining first; warranties with equal days keep their order.
void sortByDaysRemaining(WarrantyList &warranties, const Moment &moment);

// The positions of the next `count` to expire among `size` entries whose days remaining
// `daysAt(position)` gives: those not expired, fewest days first, list order among equal days.
// What sorting the ones not expired by days remaining starts with, in one pass instead of a
// sort of thousands to keep three.
template <typename DaysAt> QList<qsizetype> nextToExpire(qsizetype size, qsizetype count, DaysAt daysAt)
{
    QList<std::pair<qint64, qsizetype>> next;
    if (count <= 0)
        return {};
    next.reserve(count + 1);
    for (qsizetype i = 0; i < size; ++i) {
        const qint64 days = daysAt(i);
        if (days < 0 || (next.size() == count && days >= next.last().first))
            continue;
        // After those with as few days: a later position never goes before an equal one.
        const auto at =
            std::upper_bound(next.begin(), next.end(), days,
                             [](qint64 d, const std::pair<qint64, qsizetype> &e) { return d < e.first; });
        next.insert(at, {days, i});
        if (next.size() > count)
            next.removeLast();
    }
    QList<qsizetype> positions;
    positions.reserve(next.size());
    for (const auto &entry : next)
        positions.append(entry.second);
    return positions;
}

} // namespace kestrova
