#pragma once

#include <QString>

namespace kestrova {

// One OpenStreetMap tag a searched place must carry, such as shop=car_repair.
struct OsmTag {
    QString key;
    QString value;

    bool operator==(const OsmTag &) const = default;
};

} // namespace kestrova
