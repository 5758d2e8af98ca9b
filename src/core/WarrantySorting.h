#pragma once

#include "core/Warranty.h"

namespace kestrova {

// Fewest days remaining first; warranties with equal days keep their order.
void sortByDaysRemaining(WarrantyList &warranties, const Moment &moment);

} // namespace kestrova
