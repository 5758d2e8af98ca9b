#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"

#include <QObject>

#include <optional>
#include <vector>

namespace kestrova {

// The state of one main window: filters, search, sheet flags, selection and sort. It holds no
// warranties; the window hands it the store's list and asks for the list to show, the status
// counts and the health percentage. Each field signals only when it really changes.
class WarrantyViewModel : public QObject {
    Q_OBJECT

public:
    // Raw values are the French labels.
    enum class FilterOption { all, active, expiringSoon, expired };
    enum class SortOption { expiryDate, purchaseDate, name, price };

    struct StatusCounts {
        int active = 0;
        int expiringSoon = 0;
        int expired = 0;
        int total = 0;
        bool operator==(const StatusCounts &) const = default;
        void add(int daysRemaining);
        // Share of warranties with 0 or more days remaining, 0 to 100, truncated after the division.
        int healthPercentage() const;
    };

    // What the sidebar and the health gauge show of the whole library, whatever the filters:
    // its status counts and the count of each category, at the category's raw value.
    struct LibraryCounts {
        StatusCounts statuses;
        QList<int> categories = QList<int>(allWarrantyCategories().size(), 0);
        bool operator==(const LibraryCounts &) const = default;
    };

    // The list to show, and the counts of the whole library taken in the same pass.
    struct Shown {
        WarrantyList warranties;
        LibraryCounts counts;
    };

    // One record and what the filters and the sort read of it, which the record keeps: another
    // thread picks and orders the list from these while the interface thread changes the records.
    // Rows are shared until changed, so that handing them over copies none.
    struct Row {
        WarrantyPtr warranty;
        std::shared_ptr<const Warranty::ListFields> fields;
    };
    using Rows = QList<Row>;
    static Row rowOf(const WarrantyPtr &warranty, const QTimeZone &zone);
    static Rows rowsOf(const WarrantyList &warranties, const QTimeZone &zone);

    // The filters, search and sort a list is worked out from, as they stand.
    struct Query {
        FilterOption filter = FilterOption::all;
        std::optional<WarrantyCategory> category;
        // In its searchable form.
        QString search;
        SortOption sort = SortOption::expiryDate;
        bool ascending = true;
    };
    Query query() const;

    explicit WarrantyViewModel(const Clock &clock = SystemClock::instance(), QObject *parent = nullptr);

    static const QList<FilterOption> &allFilterOptions();
    static QString rawValue(FilterOption option);
    static std::optional<FilterOption> filterOptionFromRawValue(const QString &raw);
    static QString displayName(FilterOption option) { return rawValue(option); }

    static const QList<SortOption> &allSortOptions();
    static QString rawValue(SortOption option);
    static std::optional<SortOption> sortOptionFromRawValue(const QString &raw);
    static QString displayName(SortOption option) { return rawValue(option); }

    FilterOption selectedFilter() const { return m_selectedFilter; }
    std::optional<WarrantyCategory> selectedCategory() const { return m_selectedCategory; }
    const QString &searchText() const { return m_searchText; }
    bool showingAddSheet() const { return m_showingAddSheet; }
    bool showingDetailSheet() const { return m_showingDetailSheet; }
    bool showingStatisticsSheet() const { return m_showingStatisticsSheet; }
    const WarrantyPtr &selectedWarranty() const { return m_selectedWarranty; }
    SortOption sortOption() const { return m_sortOption; }
    bool sortAscending() const { return m_sortAscending; }

    void setSelectedFilter(FilterOption filter);
    void setSelectedCategory(std::optional<WarrantyCategory> category);
    // Texts equal under Unicode canonical equivalence count as the same text.
    void setSearchText(const QString &text);
    void setShowingAddSheet(bool showing);
    void setShowingDetailSheet(bool showing);
    void setShowingStatisticsSheet(bool showing);
    void setSelectedWarranty(const WarrantyPtr &warranty);
    void setSortOption(SortOption option);
    void setSortAscending(bool ascending);

    // Category, status and search filters in that order, then the sort; one reading of the clock.
    WarrantyList filteredWarranties(const WarrantyList &warranties) const;
    WarrantyList filteredWarranties(const WarrantyList &warranties, const Moment &moment) const;

    Shown shown(const WarrantyList &warranties, const Moment &moment) const;
    // The same from copied records: safe on any thread.
    static Shown shown(const Rows &rows, const Query &query, const Moment &moment);

    StatusCounts statusCounts(const WarrantyList &warranties) const;
    static StatusCounts statusCounts(const WarrantyList &warranties, const Moment &moment);

    // Share of warranties with 0 or more days remaining, 0 to 100, truncated after the division.
    int healthPercentage(const WarrantyList &warranties) const;
    static int healthPercentage(const WarrantyList &warranties, const Moment &moment);

    // Whether `text` contains `searchText` the way the search field matches: letter case
    // ignored, accents significant, precomposed and decomposed accents alike.
    static bool matchesSearch(const QString &text, const QString &searchText);

    const Clock &clock() const { return m_clock; }

signals:
    void selectedFilterChanged();
    void selectedCategoryChanged();
    void searchTextChanged();
    void showingAddSheetChanged();
    void showingDetailSheetChanged();
    void showingStatisticsSheetChanged();
    void selectedWarrantyChanged();
    void sortOptionChanged();
    void sortAscendingChanged();

private:
    // Keys are computed before sorting (days remaining come from the filter pass), so the
    // order never changes under the sort's feet.
    static std::vector<int> sortOrder(SortOption sort, const Rows &rows, const std::vector<int> &kept,
                                      const std::vector<int> &days);

    const Clock &m_clock;
    FilterOption m_selectedFilter = FilterOption::all;
    std::optional<WarrantyCategory> m_selectedCategory;
    QString m_searchText;
    bool m_showingAddSheet = false;
    bool m_showingDetailSheet = false;
    bool m_showingStatisticsSheet = false;
    WarrantyPtr m_selectedWarranty;
    SortOption m_sortOption = SortOption::expiryDate;
    bool m_sortAscending = true;
};

} // namespace kestrova
