#pragma once

#include <QDate>
#include <QTime>

namespace kestrova {

// The days left to a moment, counted the one way every window and reminder shows them.
class DayCount {
public:
    DayCount() = delete;

    // Whole days between two wall-clock readings (milliseconds since the epoch), a partial day
    // dropped toward zero.
    static int wholeDays(qint64 fromWallMs, qint64 toWallMs);
    // The wall-clock reading of a calendar date at a time of day.
    static qint64 wallClockMs(QDate date, QTime time);
};

} // namespace kestrova
