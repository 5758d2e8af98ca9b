#include "core/WarrantyViewModel.h"

#include "core/WarrantyStatus.h"

#include <QCollator>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace kestrova {

namespace {

using FilterOption = WarrantyViewModel::FilterOption;
using SortOption = WarrantyViewModel::SortOption;

const char *const kFilterRaw[] = {"Tous", "Actives", "Bientôt", "Expirées"};
const char *const kSortRaw[] = {"Expiration", "Date d'achat", "Nom", "Prix"};

template <typename Option, std::size_t N>
std::optional<Option> optionFromRaw(const char *const (&raws)[N], const QString &raw)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (raw == QString::fromUtf8(raws[i]))
            return Option(i);
    }
    return std::nullopt;
}

template <typename Option, std::size_t N>
QList<Option> allOptions(const char *const (&)[N])
{
    QList<Option> all;
    for (std::size_t i = 0; i < N; ++i)
        all.append(Option(i));
    return all;
}

bool passesStatus(FilterOption filter, int days)
{
    switch (filter) {
    case FilterOption::all:
        return true;
    case FilterOption::active:
        return statusForDaysRemaining(days) == WarrantyStatus::active;
    case FilterOption::expiringSoon:
        return statusForDaysRemaining(days) == WarrantyStatus::expiringSoon;
    case FilterOption::expired:
        return statusForDaysRemaining(days) == WarrantyStatus::expired;
    }
    return true;
}

QString canonical(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

bool containsCanonical(const QString &text, const QString &canonicalNeedle)
{
    return canonical(text).contains(canonicalNeedle, Qt::CaseInsensitive);
}

template <typename T>
bool setIfChanged(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Orders the positions 0..n-1 stably by `before`, a strict weak order on precomputed keys.
template <typename Key, typename Before>
std::vector<int> stableOrder(const std::vector<Key> &keys, Before before)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return before(keys[a], keys[b]); });
    return order;
}

std::vector<int> sortOrder(SortOption option, const WarrantyList &list, const QList<int> &days)
{
    const auto n = std::size_t(list.size());
    switch (option) {
    case SortOption::expiryDate:
        return stableOrder(std::vector<int>(days.cbegin(), days.cend()), std::less<int>());
    case SortOption::purchaseDate: {
        std::vector<qint64> keys(n);
        for (std::size_t i = 0; i < n; ++i)
            keys[i] = list[qsizetype(i)]->purchaseDate().toMSecsSinceEpoch();
        return stableOrder(keys, std::greater<qint64>());
    }
    case SortOption::name: {
        QCollator collator{QLocale()};
        std::vector<QCollatorSortKey> keys;
        keys.reserve(n);
        for (const auto &w : list)
            keys.push_back(collator.sortKey(w->name()));
        return stableOrder(keys, [](const QCollatorSortKey &a, const QCollatorSortKey &b) {
            return a.compare(b) < 0;
        });
    }
    case SortOption::price: {
        std::vector<double> keys(n);
        for (std::size_t i = 0; i < n; ++i)
            keys[i] = list[qsizetype(i)]->price();
        // A price that is not a number goes after every number, keeping the order strict and weak.
        return stableOrder(keys, [](double a, double b) {
            if (std::isnan(a) || std::isnan(b))
                return !std::isnan(a) && std::isnan(b);
            return a > b;
        });
    }
    }
    return {};
}

} // namespace

WarrantyViewModel::WarrantyViewModel(const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

const QList<FilterOption> &WarrantyViewModel::allFilterOptions()
{
    static const QList<FilterOption> all = allOptions<FilterOption>(kFilterRaw);
    return all;
}

QString WarrantyViewModel::rawValue(FilterOption option)
{
    return QString::fromUtf8(kFilterRaw[int(option)]);
}

std::optional<FilterOption> WarrantyViewModel::filterOptionFromRawValue(const QString &raw)
{
    return optionFromRaw<FilterOption>(kFilterRaw, raw);
}

const QList<SortOption> &WarrantyViewModel::allSortOptions()
{
    static const QList<SortOption> all = allOptions<SortOption>(kSortRaw);
    return all;
}

QString WarrantyViewModel::rawValue(SortOption option)
{
    return QString::fromUtf8(kSortRaw[int(option)]);
}

std::optional<SortOption> WarrantyViewModel::sortOptionFromRawValue(const QString &raw)
{
    return optionFromRaw<SortOption>(kSortRaw, raw);
}

void WarrantyViewModel::setSelectedFilter(FilterOption filter)
{
    if (setIfChanged(m_selectedFilter, filter))
        emit selectedFilterChanged();
}

void WarrantyViewModel::setSelectedCategory(std::optional<WarrantyCategory> category)
{
    if (setIfChanged(m_selectedCategory, category))
        emit selectedCategoryChanged();
}

void WarrantyViewModel::setSearchText(const QString &text)
{
    const bool same = canonical(m_searchText) == canonical(text);
    m_searchText = text;
    if (!same)
        emit searchTextChanged();
}

void WarrantyViewModel::setShowingAddSheet(bool showing)
{
    if (setIfChanged(m_showingAddSheet, showing))
        emit showingAddSheetChanged();
}

void WarrantyViewModel::setShowingDetailSheet(bool showing)
{
    if (setIfChanged(m_showingDetailSheet, showing))
        emit showingDetailSheetChanged();
}

void WarrantyViewModel::setShowingStatisticsSheet(bool showing)
{
    if (setIfChanged(m_showingStatisticsSheet, showing))
        emit showingStatisticsSheetChanged();
}

void WarrantyViewModel::setSelectedWarranty(const WarrantyPtr &warranty)
{
    if (setIfChanged(m_selectedWarranty, warranty))
        emit selectedWarrantyChanged();
}

void WarrantyViewModel::setSortOption(SortOption option)
{
    if (setIfChanged(m_sortOption, option))
        emit sortOptionChanged();
}

void WarrantyViewModel::setSortAscending(bool ascending)
{
    if (setIfChanged(m_sortAscending, ascending))
        emit sortAscendingChanged();
}

bool WarrantyViewModel::matchesSearch(const QString &text, const QString &searchText)
{
    return containsCanonical(text, canonical(searchText));
}

WarrantyList WarrantyViewModel::filteredWarranties(const WarrantyList &warranties) const
{
    return filteredWarranties(warranties, Moment::of(m_clock));
}

WarrantyList WarrantyViewModel::filteredWarranties(const WarrantyList &warranties, const Moment &moment) const
{
    const QString search = canonical(m_searchText);
    WarrantyList result;
    QList<int> days;
    result.reserve(warranties.size());
    days.reserve(warranties.size());
    for (const auto &w : warranties) {
        if (m_selectedCategory && w->category() != *m_selectedCategory)
            continue;
        const int remaining = w->daysRemaining(moment);
        if (!passesStatus(m_selectedFilter, remaining))
            continue;
        if (!search.isEmpty() && !containsCanonical(w->name(), search) && !containsCanonical(w->store(), search))
            continue;
        result.append(w);
        days.append(remaining);
    }
    sortInPlace(result, days);
    return result;
}

void WarrantyViewModel::sortInPlace(WarrantyList &list, const QList<int> &days) const
{
    if (list.size() < 2)
        return;
    const std::vector<int> order = sortOrder(m_sortOption, list, days);
    WarrantyList sorted;
    sorted.reserve(list.size());
    for (int i : order)
        sorted.append(list[i]);
    // Descending is the ascending result reversed, equal keys included.
    if (!m_sortAscending)
        std::reverse(sorted.begin(), sorted.end());
    list = std::move(sorted);
}

WarrantyViewModel::StatusCounts WarrantyViewModel::statusCounts(const WarrantyList &warranties) const
{
    return statusCounts(warranties, Moment::of(m_clock));
}

WarrantyViewModel::StatusCounts WarrantyViewModel::statusCounts(const WarrantyList &warranties,
                                                                const Moment &moment)
{
    StatusCounts counts;
    counts.total = int(warranties.size());
    for (const auto &w : warranties) {
        switch (statusForDaysRemaining(w->daysRemaining(moment))) {
        case WarrantyStatus::active:
            ++counts.active;
            break;
        case WarrantyStatus::expiringSoon:
            ++counts.expiringSoon;
            break;
        case WarrantyStatus::expired:
            ++counts.expired;
            break;
        }
    }
    return counts;
}

int WarrantyViewModel::healthPercentage(const WarrantyList &warranties) const
{
    return healthPercentage(warranties, Moment::of(m_clock));
}

int WarrantyViewModel::healthPercentage(const WarrantyList &warranties, const Moment &moment)
{
    if (warranties.isEmpty())
        return 0;
    const auto running = std::count_if(warranties.cbegin(), warranties.cend(),
                                       [&](const WarrantyPtr &w) { return w->daysRemaining(moment) >= 0; });
    return int(double(running) / double(warranties.size()) * 100.0);
}

} // namespace kestrova
