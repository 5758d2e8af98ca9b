#pragma once

#include <QList>
#include <QRectF>

#include <optional>

namespace kestrova {

// Which markers' titles a map shows. A title is left out where it would cover another marker's
// balloon or a title already placed, as on a crowded map; the marker brought forward (pointed at
// or picked) is placed first, so that its title always shows.
class MarkerTitlePlacement {
public:
    // `balloons` and `titles` hold one box per marker, in marker order. Gives the markers whose
    // titles show, in the order they are placed.
    static QList<qsizetype> shown(const QList<QRectF> &balloons, const QList<QRectF> &titles,
                                  std::optional<qsizetype> forward);
};

} // namespace kestrova
