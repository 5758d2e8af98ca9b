/*
 * Turns filter and sort options into their labels and back, holds the window's choices and signals
 * each one only when it really changes, and works out the list to show. shown() makes one pass
 * over the rows: it takes each row's days remaining once and counts the whole library, then
 * applies the category, status and search filters. It then sorts the kept positions by keys
 * computed beforehand and reverses them for a descending sort. The overloads that take a Moment
 * let one clock reading serve a whole pass, and the others read m_clock once. The status counts
 * and the health percentage both go through StatusCounts::add.
 */
#include "core/WarrantyViewModel.h"

#include "core/WarrantyStatus.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace kestrova {

namespace {

using FilterOption = WarrantyViewModel::FilterOption;
using SortOption = WarrantyViewModel::SortOption;
using RowFields = Warranty::ListFields;

// A label's position is its option's value, because Option(i) and int(option) index these arrays,
// so their order must follow the enum declarations.
const char *const kFilterRaw[] = {"Tous", "Actives", "Bientôt", "Expirées"};
const char *const kSortRaw[] = {"Expiration", "Date d'achat", "Nom", "Prix"};

// An exact comparison with each decoded label: "Bientôt" matches at position 2 and gives
// expiringSoon, but a different letter case or a decomposed "ô" gives none.
template <typename Option, std::size_t N>
std::optional<Option> optionFromRaw(const char *const (&raws)[N], const QString &raw)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (raw == QString::fromUtf8(raws[i]))
            return Option(i);
    }
    return std::nullopt;
}

// The array only supplies N; the list holds the options 0..N-1 in label order.
template <typename Option, std::size_t N> QList<Option> allOptions(const char *const (&)[N])
{
    QList<Option> all;
    for (std::size_t i = 0; i < N; ++i)
        all.append(Option(i));
    return all;
}

// An option outside the enumerators falls through the switch and passes, like all.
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

// Form C composes accents, so a precomposed "é" and "e" followed by a combining accent become the
// same text.
QString canonical(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

// The setters emit their signal only when this returns true, which means only when the type's ==
// says the value differs.
template <typename T> bool setIfChanged(T &field, const T &value)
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
    // Positions index `keys`, not the rows, and the stable sort keeps equal keys in the order the
    // filter kept them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return before(keys[a], keys[b]); });
    return order;
}

template <typename Key, typename Make>
std::vector<Key> keysOf(const WarrantyViewModel::Rows &rows, const std::vector<int> &kept, Make make)
{
    std::vector<Key> keys;
    keys.reserve(kept.size());
    for (int i : kept)
        keys.push_back(make(*rows[i].fields));
    return keys;
}

} // namespace

// Positions into `kept`, in ascending order of the sort key.
std::vector<int> WarrantyViewModel::sortOrder(SortOption sort, const Rows &rows, const std::vector<int> &kept,
                                              const std::vector<int> &days)
{
    switch (sort) {
    case SortOption::expiryDate:
        // `days` is already aligned with `kept`, so no keys are built: the fewest days remaining
        // come first.
        return stableOrder(days, std::less<int>());
    case SortOption::purchaseDate:
        // std::greater puts the newest purchase first in the ascending order.
        return stableOrder(keysOf<qint64>(rows, kept, [](const RowFields &r) { return r.purchaseMs; }),
                           std::greater<qint64>());
    case SortOption::name: {
        // The views point into each row's nameSortKey, which `rows` keeps alive for the sort, and
        // compare byte by byte.
        const auto keys = keysOf<QByteArrayView>(
            rows, kept, [](const RowFields &r) { return QByteArrayView(r.nameSortKey); });
        return stableOrder(keys, [](QByteArrayView a, QByteArrayView b) { return a.compare(b) < 0; });
    }
    // Ascending puts the highest price first and prices that are not numbers last, so the reversed
    // descending order starts with those, then the cheapest.
    case SortOption::price:
        // A price that is not a number goes after every number, keeping the order strict and weak.
        return stableOrder(keysOf<double>(rows, kept, [](const RowFields &r) { return r.price; }),
                           [](double a, double b) {
                               // With a = NaN and b = 3 the result is false, and with a = 3 and b
                               // = NaN it is true. Two NaNs are neither before nor after each
                               // other, so they keep their filter order.
                               if (std::isnan(a) || std::isnan(b))
                                   return !std::isnan(a) && std::isnan(b);
                               return a > b;
                           });
    }
    // Reached only by a value outside the enumerators, and its empty order shows nothing.
    return {};
}

WarrantyViewModel::Row WarrantyViewModel::rowOf(const WarrantyPtr &warranty, const QTimeZone &zone)
{
    return {warranty, warranty->listFields(zone)};
}

WarrantyViewModel::Rows WarrantyViewModel::rowsOf(const WarrantyList &warranties, const QTimeZone &zone)
{
    Rows rows;
    rows.reserve(warranties.size());
    for (const WarrantyPtr &w : warranties)
        rows.append(rowOf(w, zone));
    return rows;
}

WarrantyViewModel::Query WarrantyViewModel::query() const
{
    // The search is stored in its searchable form, so each row is compared without transforming
    // the query again.
    return {.filter = m_selectedFilter,
            .category = m_selectedCategory,
            .search = Warranty::searchable(m_searchText),
            .sort = m_sortOption,
            .ascending = m_sortAscending};
}

WarrantyViewModel::WarrantyViewModel(const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

const QList<FilterOption> &WarrantyViewModel::allFilterOptions()
{
    // Built once, on the first call; later calls return the same list.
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
    // Only the canonical forms are compared, but the text is kept as typed: retyping an accent in
    // its other form updates the text without signalling.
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
    // Both sides go through the same transformation, and an empty search matches any text.
    return Warranty::searchable(text).contains(Warranty::searchable(searchText));
}

WarrantyList WarrantyViewModel::filteredWarranties(const WarrantyList &warranties) const
{
    // One clock reading here serves every row of the pass.
    return filteredWarranties(warranties, Moment::of(m_clock));
}

WarrantyList WarrantyViewModel::filteredWarranties(const WarrantyList &warranties, const Moment &moment) const
{
    return shown(warranties, moment).warranties;
}

WarrantyViewModel::Shown WarrantyViewModel::shown(const WarrantyList &warranties, const Moment &moment) const
{
    // The rows' list fields are taken in the moment's time zone.
    return shown(rowsOf(warranties, moment.zone), query(), moment);
}

WarrantyViewModel::Shown WarrantyViewModel::shown(const Rows &rows, const Query &query, const Moment &moment)
{
    Shown shown;
    // Positions of the kept warranties and their days remaining, which the expiry sort reuses.
    std::vector<int> kept;
    std::vector<int> days;
    kept.reserve(rows.size());
    days.reserve(rows.size());
    // Every row is counted in the library counts before any filter can skip it.
    for (int i = 0; i < int(rows.size()); ++i) {
        const RowFields &row = *rows[i].fields;
        const int remaining = Warranty::daysRemaining(row.dayCountEnd, moment);
        shown.counts.statuses.add(remaining);
        // Indexed by the category's value, in a list sized to every category in the header.
        ++shown.counts.categories[static_cast<int>(row.category)];
        // No selected category keeps every category.
        if (query.category && row.category != *query.category)
            continue;
        if (!passesStatus(query.filter, remaining))
            continue;
        // A row is kept when the search is empty or is found in its name or in its store.
        if (!query.search.isEmpty() && !row.searchableName.contains(query.search) &&
            !row.searchableStore.contains(query.search))
            continue;
        kept.push_back(i);
        days.push_back(remaining);
    }
    // The order holds positions into `kept`, which hold the indexes into `rows`.
    const std::vector<int> order = sortOrder(query.sort, rows, kept, days);
    shown.warranties.reserve(qsizetype(kept.size()));
    for (int position : order)
        shown.warranties.append(rows[kept[std::size_t(position)]].warranty);
    // Descending is the ascending result reversed, equal keys included.
    if (!query.ascending)
        std::reverse(shown.warranties.begin(), shown.warranties.end());
    return shown;
}

void WarrantyViewModel::StatusCounts::add(int daysRemaining)
{
    ++total;
    // Each call counts one warranty in `total` and in exactly one status.
    switch (statusForDaysRemaining(daysRemaining)) {
    case WarrantyStatus::active:
        ++active;
        break;
    case WarrantyStatus::expiringSoon:
        ++expiringSoon;
        break;
    case WarrantyStatus::expired:
        ++expired;
        break;
    }
}

WarrantyViewModel::StatusCounts WarrantyViewModel::statusCounts(const WarrantyList &warranties) const
{
    return statusCounts(warranties, Moment::of(m_clock));
}

WarrantyViewModel::StatusCounts WarrantyViewModel::statusCounts(const WarrantyList &warranties,
                                                                const Moment &moment)
{
    StatusCounts counts;
    // Days remaining are taken from each warranty at the same moment.
    for (const auto &w : warranties)
        counts.add(w->daysRemaining(moment));
    return counts;
}

int WarrantyViewModel::healthPercentage(const WarrantyList &warranties) const
{
    return healthPercentage(warranties, Moment::of(m_clock));
}

int WarrantyViewModel::healthPercentage(const WarrantyList &warranties, const Moment &moment)
{
    return statusCounts(warranties, moment).healthPercentage();
}

int WarrantyViewModel::StatusCounts::healthPercentage() const
{
    // An empty library gives 0 rather than dividing by zero. With 3 active, 1 expiring soon and 2
    // expired, 4 / 6 * 100 = 66.67, truncated to 66.
    if (total == 0)
        return 0;
    // Running warranties are those with 0 or more days remaining.
    return int(double(active + expiringSoon) / double(total) * 100.0);
}

} // namespace kestrova
