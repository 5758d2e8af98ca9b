#include "core/Clock.h"

namespace kestrova {

const SystemClock &SystemClock::instance()
{
    static const SystemClock clock;
    return clock;
}

} // namespace kestrova
