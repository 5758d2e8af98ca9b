#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace kestrova {

// Everything that reads "now" takes a Clock, so tests pin the moment and the time zone.
// Read now() once per computation: counts and sort keys of one pass must agree.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual QTimeZone timeZone() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QTimeZone timeZone() const override { return QTimeZone::systemTimeZone(); }
    static const SystemClock &instance();
};

// A clock standing still at a given moment, in a given zone.
class FixedClock final : public Clock {
public:
    FixedClock(QDateTime moment, QTimeZone zone)
        : m_moment(std::move(moment))
        , m_zone(std::move(zone))
    {
    }
    QDateTime now() const override { return m_moment; }
    QTimeZone timeZone() const override { return m_zone; }
    void setNow(QDateTime moment) { m_moment = std::move(moment); }

private:
    QDateTime m_moment;
    QTimeZone m_zone;
};

// One reading of a clock: the moment and the calendar zone that every derived value of one
// computation shares, so counts, filters and sort keys of one pass agree with each other.
struct Moment {
    QDateTime now;
    QTimeZone zone;
    // Wall-clock milliseconds of `now` in `zone`: day counts compare wall-clock times.
    qint64 nowWallMs = 0;

    Moment(QDateTime at, QTimeZone inZone);
    static Moment of(const Clock &clock) { return Moment(clock.now(), clock.timeZone()); }
};

// Milliseconds since the epoch of the wall-clock reading of `moment` in `zone`.
qint64 wallClockMs(const QDateTime &moment, const QTimeZone &zone);
// The calendar date and the time of day of a wall-clock reading in milliseconds since the epoch.
QDate wallClockDate(qint64 wallMs);
QTime wallClockTime(qint64 wallMs);

} // namespace kestrova
