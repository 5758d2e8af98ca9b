#pragma once

#include "core/WarrantyCategory.h"
#include "ui/Theme.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace kestrova {

struct StatusEntry {
    QString status;
    qint64 count = 0;
    NamedColor color = NamedColor::StatusActive;
    friend bool operator==(const StatusEntry &, const StatusEntry &) = default;
};

struct CategoryEntry {
    WarrantyCategory category = WarrantyCategory::other;
    QString name;
    qint64 count = 0;
    friend bool operator==(const CategoryEntry &, const CategoryEntry &) = default;
};

struct MonthEntry {
    QDateTime month; // first instant of the month, in the clock's zone
    double value = 0.0;
    friend bool operator==(const MonthEntry &, const MonthEntry &) = default;
};

// The figures of the statistics sheet, computed once from what they read of each
// warranty. Days remaining are taken at one instant by the caller, so the three status
// counts always add up to the total. Warranties are named by their index in the list.
class WarrantyStatistics {
public:
    struct Item {
        WarrantyCategory category = WarrantyCategory::other;
        // The calendar day of the purchase in the statistics' zone; invalid when unknown.
        QDate purchaseDay;
        int warrantyMonths = 0;
        double price = 0.0;
        qint64 daysRemaining = 0;
    };

    WarrantyStatistics(QList<Item> items, QTimeZone zone);

    qsizetype count() const { return m_items.size(); }
    double totalValue() const;
    qint64 activeCount() const;
    qint64 expiringSoonCount() const;
    qint64 expiredCount() const;
    QString averageDurationText() const;
    std::optional<qsizetype> mostExpensive() const;
    QList<qsizetype> nextExpirations() const;
    QList<StatusEntry> statusData() const;
    QList<CategoryEntry> categoryData() const;
    QList<MonthEntry> monthlyValues() const;

    // Accent of a row of the next expirations.
    static NamedColor accentColor(qint64 daysRemaining);

private:
    qint64 countWhere(bool (*test)(qint64 days)) const;

    QList<Item> m_items;
    QTimeZone m_zone;
};

} // namespace kestrova
