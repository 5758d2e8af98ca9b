/*
 * Counts days on wall-clock milliseconds, the same scale that Clock's helpers use, truncating
 * toward zero and clamping the result to int.
 */
#include "core/DayCount.h"

#include <algorithm>
#include <limits>

namespace kestrova {

namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
constexpr qint64 kEpochJulianDay = 2440588; // 1970-01-01

} // namespace

int DayCount::wholeDays(qint64 fromWallMs, qint64 toWallMs)
{
    // Truncation means 1.5 days ahead gives 1, and 1.5 days behind gives -1.
    const qint64 days = (toWallMs - fromWallMs) / kDayMs;
    return int(std::clamp<qint64>(days, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qint64 DayCount::wallClockMs(QDate date, QTime time)
{
    return (date.toJulianDay() - kEpochJulianDay) * kDayMs + time.msecsSinceStartOfDay();
}

} // namespace kestrova
