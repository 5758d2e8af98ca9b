#include "core/Clock.h"

namespace kestrova {

const SystemClock &SystemClock::instance()
{
    static const SystemClock clock;
    return clock;
}

Moment::Moment(QDateTime at, QTimeZone inZone)
    : now(std::move(at))
    , zone(std::move(inZone))
    , nowWallMs(wallClockMs(now, zone))
{
}

qint64 wallClockMs(const QDateTime &moment, const QTimeZone &zone)
{
    const qint64 utc = moment.toMSecsSinceEpoch();
    return utc + qint64(zone.offsetFromUtc(moment)) * 1000;
}

} // namespace kestrova
