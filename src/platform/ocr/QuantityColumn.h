#pragma once

namespace kestrova {

// A quantity standing in its own column before a price («1» far left of «807,50») is kept apart
// from it, or it would be read as the price's thousands group («1 807,50»). Whether they stand
// that far apart is told by the gap between them, in letter heights.
class QuantityColumn {
public:
    static bool standsApart(double gap, double letterHeight);
};

} // namespace kestrova
