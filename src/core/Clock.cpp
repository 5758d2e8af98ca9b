/*
 * Converts clock readings into wall-clock milliseconds, which are the UTC time shifted by the
 * zone's offset at that moment, and converts those back into calendar dates and times of day.
 */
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

namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
constexpr qint64 kEpochJulianDay = 2440588; // 1970-01-01

qint64 dayNumber(qint64 wallMs)
{
    // This is floor division, so readings before the epoch fall on the previous day: -1 ms is day
    // -1, at time 23:59:59.999.
    return wallMs / kDayMs - (wallMs % kDayMs < 0 ? 1 : 0);
}

} // namespace

QDate wallClockDate(qint64 wallMs)
{
    return QDate::fromJulianDay(dayNumber(wallMs) + kEpochJulianDay);
}

QTime wallClockTime(qint64 wallMs)
{
    return QTime::fromMSecsSinceStartOfDay(int(wallMs - dayNumber(wallMs) * kDayMs));
}

} // namespace kestrova
