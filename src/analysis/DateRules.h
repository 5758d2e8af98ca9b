#pragma once

#include "core/Clock.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

// Purchase dates and warranty lengths written on French receipts. Dates are read in the
// Gregorian calendar whatever the locale, and stand at midnight in the clock's time zone.
class DateRules {
public:
    explicit DateRules(const Clock &clock)
        : m_clock(clock)
    {
    }

    static const QStringList &warrantyContextWords();

    std::optional<QDateTime> extractPurchaseDate(const QString &text) const;
    std::optional<QDateTime> parseDate(const QString &text) const;
    std::optional<QDateTime> extractWarrantyEndDate(const QString &text) const;
    // Warranty length in months, 1 to 120.
    static std::optional<int> extractWarrantyMonths(const QString &text);
    std::optional<int> monthsBetween(const QDateTime &start, const QDateTime &end) const;

private:
    std::optional<QDate> readDate(const QString &text) const;
    int expandTwoDigitYear(int year) const;

    const Clock &m_clock;
};

} // namespace kestrova
