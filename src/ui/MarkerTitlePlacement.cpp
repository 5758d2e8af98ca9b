/*
 * Chooses greedily which marker titles to show: the brought-forward marker's title goes in
 * unchecked, then each other title, in index order, joins unless it meets a title already placed
 * or another marker's balloon.
 */
#include "ui/MarkerTitlePlacement.h"

#include <algorithm>

namespace kestrova {

QList<qsizetype> MarkerTitlePlacement::shown(const QList<QRectF> &balloons, const QList<QRectF> &titles,
                                             std::optional<qsizetype> forward)
{
    QList<qsizetype> placed;
    // An index outside titles is ignored and never equals i below, so every marker is then judged
    // the usual way.
    if (forward && *forward >= 0 && *forward < titles.size())
        placed << *forward;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (forward == i)
            continue;
        const QRectF &title = titles[i];
        const auto covers = [&](const QRectF &other) { return other.intersects(title); };
        if (std::any_of(placed.cbegin(), placed.cend(), [&](qsizetype j) { return covers(titles[j]); }))
            continue;
        bool hidden = false;
        for (qsizetype j = 0; j < balloons.size() && !hidden; ++j)
            hidden = j != i && covers(balloons[j]);
        if (!hidden)
            placed << i;
    }
    return placed;
}

} // namespace kestrova
