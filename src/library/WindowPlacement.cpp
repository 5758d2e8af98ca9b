/*
 * Shrinks a wanted window size to fit the screen's free area minus the decoration, then centres it
 * there.
 */
#include "library/WindowPlacement.h"

#include <algorithm>

namespace kestrova::WindowPlacement {

QRect firstGeometry(QSize wanted, QRect available, QMargins decoration)
{
    const QRect room = available.marginsRemoved(decoration);
    // Each side is at least 1: wanting 1200×800 on 1280×720 with 40 on top gives 1200×680.
    const QSize size(std::clamp(wanted.width(), 1, std::max(1, room.width())),
                     std::clamp(wanted.height(), 1, std::max(1, room.height())));
    QRect geometry(QPoint(), size);
    geometry.moveCenter(room.center());
    return geometry;
}

} // namespace kestrova::WindowPlacement
