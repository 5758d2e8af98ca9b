/*
 * Computes the statistics sheet's figures from a fixed list of Items, each already carrying its
 * days remaining. Fewer than 0 days is expired, 0 to 30 is expiring soon and above 30 is active,
 * so each item falls into exactly one status. The counts, total and most expensive item are found
 * by scanning the list on every call; nothing is cached. The status and category lists leave out
 * zero counts, and the monthly values group prices by purchase month and keep the latest twelve
 * months that have any.
 */
#include "library/WarrantyStatistics.h"

#include "core/WarrantySorting.h"

#include <QMap>

#include <algorithm>
#include <array>

namespace kestrova {

namespace {

bool isExpired(qint64 days)
{
    return days < 0;
}
bool isExpiringSoon(qint64 days)
{
    // Both bounds count: 0 and 30 days are expiring soon, 31 is active.
    return days >= 0 && days <= 30;
}
bool isActive(qint64 days)
{
    return days > 30;
}

constexpr int kNextExpirationsShown = 3;
constexpr int kMonthsShown = 12;

} // namespace

WarrantyStatistics::WarrantyStatistics(QList<Item> items, QTimeZone zone)
    : m_items(std::move(items))
    , m_zone(std::move(zone))
{
}

double WarrantyStatistics::totalValue() const
{
    double total = 0.0;
    for (const auto &item : m_items)
        total += item.price;
    return total;
}

qint64 WarrantyStatistics::countWhere(bool (*test)(qint64)) const
{
    return std::count_if(m_items.cbegin(), m_items.cend(),
                         [test](const Item &item) { return test(item.daysRemaining); });
}

qint64 WarrantyStatistics::activeCount() const
{
    return countWhere(isActive);
}
qint64 WarrantyStatistics::expiringSoonCount() const
{
    return countWhere(isExpiringSoon);
}
qint64 WarrantyStatistics::expiredCount() const
{
    return countWhere(isExpired);
}

QString WarrantyStatistics::averageDurationText() const
{
    // An empty list gives a dash instead of dividing by zero.
    if (m_items.isEmpty())
        return QStringLiteral("—");
    qint64 sum = 0;
    for (const auto &item : m_items)
        sum += item.warrantyMonths;
    // Integer division truncates: warranties of 13 and 14 months average 13, written "1a 1m"; 24
    // gives "2 an(s)" and 11 gives "11 mois".
    const qint64 months = sum / m_items.size();
    if (months <= 11)
        return QStringLiteral("%1 mois").arg(months);
    const qint64 years = months / 12;
    const qint64 rest = months % 12;
    if (rest == 0)
        return QStringLiteral("%1 an(s)").arg(years);
    return QStringLiteral("%1a %2m").arg(years).arg(rest);
}

std::optional<qsizetype> WarrantyStatistics::mostExpensive() const
{
    if (m_items.isEmpty())
        return std::nullopt;
    qsizetype best = 0;
    for (qsizetype i = 1; i < m_items.size(); ++i) {
        // The strict comparison keeps the first of equally priced items.
        if (m_items[i].price > m_items[best].price)
            best = i;
    }
    return best;
}

QList<qsizetype> WarrantyStatistics::nextExpirations() const
{
    // nextToExpire picks at most three indexes by days remaining; its order and ties are its own.
    return nextToExpire(m_items.size(), kNextExpirationsShown,
                        [this](qsizetype i) { return m_items[i].daysRemaining; });
}

QList<StatusEntry> WarrantyStatistics::statusData() const
{
    const std::array<StatusEntry, 3> all{{
        {QStringLiteral("Actives"), activeCount(), NamedColor::StatusActive},
        {QStringLiteral("Bientôt"), expiringSoonCount(), NamedColor::StatusWarning},
        {QStringLiteral("Expirées"), expiredCount(), NamedColor::StatusExpired},
    }};
    QList<StatusEntry> shown;
    for (const auto &entry : all) {
        // Statuses with no warranties are dropped, so an empty list yields no entries.
        if (entry.count > 0)
            shown.append(entry);
    }
    return shown;
}

QList<CategoryEntry> WarrantyStatistics::categoryData() const
{
    QList<CategoryEntry> entries;
    for (const WarrantyCategory category : allWarrantyCategories()) {
        // One full scan per category, in allWarrantyCategories order, before the sort.
        const qint64 n = std::count_if(m_items.cbegin(), m_items.cend(),
                                       [category](const Item &item) { return item.category == category; });
        if (n > 0)
            entries.append({category, displayName(category), n});
    }
    // Stable, so equal counts keep the categories' declaration order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CategoryEntry &a, const CategoryEntry &b) { return a.count > b.count; });
    return entries;
}

QList<MonthEntry> WarrantyStatistics::monthlyValues() const
{
    QMap<QDate, double> sums;
    for (const auto &item : m_items) {
        // Items with an unknown purchase day are left out of the months but still count in the
        // totals.
        if (!item.purchaseDay.isValid())
            continue;
        int year = 0;
        int month = 0;
        item.purchaseDay.getDate(&year, &month, nullptr);
        // Keys are first days of months; QMap keeps them ascending, so iteration is chronological.
        sums[QDate(year, month, 1)] += item.price;
    }
    QList<MonthEntry> months;
    // These are the last 12 months that have purchases, not the last 12 calendar months. With 15
    // such months, start is 3 and the oldest three are dropped.
    const qsizetype start = std::max<qsizetype>(0, sums.size() - kMonthsShown);
    for (auto it = std::next(sums.cbegin(), start); it != sums.cend(); ++it)
        months.append({QDateTime(it.key(), QTime(0, 0), m_zone), it.value()});
    return months;
}

NamedColor WarrantyStatistics::accentColor(qint64 daysRemaining)
{
    // Only 0 to 30 days gives the warning accent; every other value, expired included, gets the
    // active one.
    return isExpiringSoon(daysRemaining) ? NamedColor::StatusWarning : NamedColor::StatusActive;
}

} // namespace kestrova
