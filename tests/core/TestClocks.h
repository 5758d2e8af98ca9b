#pragma once

#include "core/Clock.h"

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kestrova::test {

inline QTimeZone paris()
{
    return QTimeZone(QByteArrayLiteral("Europe/Paris"));
}

inline QDateTime parisTime(int y, int mo, int d, int h = 12, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), paris());
}

// A clock that moves one hour forward at every reading: a computation that reads it more than
// once sees different moments.
class TickingClock final : public Clock {
public:
    explicit TickingClock(QDateTime start)
        : m_next(std::move(start))
    {
    }
    QDateTime now() const override
    {
        const QDateTime current = m_next;
        m_next = m_next.addSecs(3600);
        ++m_readings;
        return current;
    }
    QTimeZone timeZone() const override { return paris(); }
    int readings() const { return m_readings; }

private:
    mutable QDateTime m_next;
    mutable int m_readings = 0;
};

} // namespace kestrova::test
