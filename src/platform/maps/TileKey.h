#pragma once

#include <QHashFunctions>

namespace kestrova {

// One square of a web map: zoom level and column and row at that level.
struct TileKey {
    int zoom = 0;
    int x = 0;
    int y = 0;

    bool operator==(const TileKey &) const = default;
};

inline size_t qHash(const TileKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.zoom, key.x, key.y);
}

} // namespace kestrova
