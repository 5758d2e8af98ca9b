#include "library/SidebarController.h"

#include <array>

namespace kestrova {

namespace {

using FilterOption = WarrantyViewModel::FilterOption;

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

QList<SidebarController::Entry> SidebarController::libraryEntries(const WarrantyList &warranties) const
{
    const auto counts = m_viewModel.statusCounts(warranties);
    const bool noCategory = !m_viewModel.selectedCategory().has_value();
    QList<Entry> entries;
    for (const auto &row : kLibraryRows) {
        entries.append({QString::fromLatin1(row.icon), QString::fromUtf8(row.label),
                        countFor(row.filter, counts), row.style,
                        noCategory && m_viewModel.selectedFilter() == row.filter, row.filter});
    }
    return entries;
}

QList<SidebarController::Entry> SidebarController::categoryEntries(const WarrantyList &warranties) const
{
    const auto &categories = allWarrantyCategories();
    QList<int> counts(categories.size(), 0);
    for (const auto &w : warranties)
        ++counts[static_cast<int>(w->category())];
    QList<Entry> entries;
    for (const auto category : categories) {
        const int count = counts[static_cast<int>(category)];
        if (count < 1)
            continue;
        entries.append({iconName(category), displayName(category), count, BadgeStyle::Default,
                        m_viewModel.selectedCategory() == category, category});
    }
    return entries;
}

void SidebarController::selectFilter(WarrantyViewModel::FilterOption option)
{
    m_viewModel.setSelectedFilter(option);
    m_viewModel.setSelectedCategory(std::nullopt);
}

void SidebarController::selectCategory(WarrantyCategory category)
{
    m_viewModel.setSelectedCategory(category);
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
    m_viewModel.setShowingStatisticsSheet(true);
}

} // namespace kestrova
