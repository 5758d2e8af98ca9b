#pragma once

#include "core/Clock.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace kestrova::test {

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

inline QStringList u8Lines(std::initializer_list<const char *> lines)
{
    QStringList list;
    for (const char *line : lines)
        list.append(QString::fromUtf8(line));
    return list;
}

inline QTimeZone paris()
{
    return QTimeZone("Europe/Paris");
}

// Every test reading dates runs on 10 January 2026 at noon in Paris.
inline const FixedClock &pinnedClock()
{
    static const FixedClock clock(QDateTime(QDate(2026, 1, 10), QTime(12, 0), paris()), paris());
    return clock;
}

inline QDateTime parisMidnight(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), paris());
}

// Names the cases of a table by their `name` member.
struct CaseName {
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};

} // namespace kestrova::test

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
