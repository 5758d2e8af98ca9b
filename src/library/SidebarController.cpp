/*
 * Turns the view model's counts into sidebar entries and applies sidebar choices back to it. There
 * are four fixed library rows, one per filter, and one row for each category that has records. A
 * filter row counts as selected only while no category is chosen, and a category row only when it
 * is the chosen category. Choosing either kind resets the other, so at most one entry shows as
 * selected.
 */
#include "library/SidebarController.h"

#include <array>

namespace kestrova {

namespace {

using FilterOption = WarrantyViewModel::FilterOption;

// Labels are UTF-8 literals because some carry accents; icon names are read as Latin-1.
struct LibraryRow {
    const char *label;
    const char *icon;
    FilterOption filter;
    BadgeStyle style;
};

constexpr std::array<LibraryRow, 4> kLibraryRows{{
    {"Tous les produits", "shippingbox", FilterOption::all, BadgeStyle::Default},
    {"Garanties actives", "checkmark.shield", FilterOption::active, BadgeStyle::Success},
    {"Expire bientôt", "clock", FilterOption::expiringSoon, BadgeStyle::Warning},
    {"Expirées", "exclamationmark.triangle", FilterOption::expired, BadgeStyle::Danger},
}};

// Maps a filter to its count; the all filter falls through to the total.
int countFor(FilterOption filter, const WarrantyViewModel::StatusCounts &counts)
{
    switch (filter) {
    case FilterOption::active:
        return counts.active;
    case FilterOption::expiringSoon:
        return counts.expiringSoon;
    case FilterOption::expired:
        return counts.expired;
    case FilterOption::all:
        break;
    }
    return counts.total;
}

} // namespace

SidebarController::SidebarController(WarrantyViewModel &viewModel)
    : m_viewModel(viewModel)
{
}

QList<SidebarController::Entry> SidebarController::libraryEntries(const Counts &counts) const
{
    QList<Entry> entries;
    for (const auto &row : kLibraryRows) {
        entries.append({QString::fromLatin1(row.icon), QString::fromUtf8(row.label),
                        countFor(row.filter, counts.statuses), row.style, isSelected(row.filter),
                        row.filter});
    }
    return entries;
}

QList<SidebarController::Entry> SidebarController::categoryEntries(const Counts &counts) const
{
    QList<Entry> entries;
    for (const auto category : allWarrantyCategories()) {
        // Category counts are indexed by the category's integer value.
        const int count = counts.categories[static_cast<int>(category)];
        // Categories with no records get no entry.
        if (count < 1)
            continue;
        entries.append({iconName(category), displayName(category), count, BadgeStyle::Default,
                        isSelected(category), category});
    }
    return entries;
}

bool SidebarController::isSelected(const Target &target) const
{
    if (const auto *filter = std::get_if<FilterOption>(&target))
        return !m_viewModel.selectedCategory() && m_viewModel.selectedFilter() == *filter;
    return m_viewModel.selectedCategory() == std::get<WarrantyCategory>(target);
}

void SidebarController::selectFilter(WarrantyViewModel::FilterOption option)
{
    m_viewModel.setSelectedFilter(option);
    // Choosing a filter clears the category, so the filter applies to the whole library.
    m_viewModel.setSelectedCategory(std::nullopt);
}

void SidebarController::selectCategory(WarrantyCategory category)
{
    m_viewModel.setSelectedCategory(category);
    // Choosing a category resets the filter to all, so the two never narrow the list together.
    m_viewModel.setSelectedFilter(FilterOption::all);
}

void SidebarController::activate(const Target &target)
{
    if (const auto *filter = std::get_if<FilterOption>(&target))
        selectFilter(*filter);
    else
        selectCategory(std::get<WarrantyCategory>(target));
}

void SidebarController::openStatistics()
{
    // Only sets the view model's flag; opening the sheet follows from that flag.
    m_viewModel.setShowingStatisticsSheet(true);
}

} // namespace kestrova
