#pragma once

#include "core/WarrantyViewModel.h"
#include "library/BadgeStyle.h"

#include <QList>
#include <QString>

#include <variant>

namespace kestrova {

// What the sidebar shows and what its rows do; the view only draws the entries.
class SidebarController {
public:
    using Target = std::variant<WarrantyViewModel::FilterOption, WarrantyCategory>;

    struct Entry {
        QString icon;
        QString label;
        int badge = 0;
        BadgeStyle style = BadgeStyle::Default;
        bool isSelected = false;
        Target target;
    };

    explicit SidebarController(WarrantyViewModel &viewModel);

    using Counts = WarrantyViewModel::LibraryCounts;
    // The four status entries, counted over the whole library whatever the filter.
    QList<Entry> libraryEntries(const Counts &counts) const;
    // One entry per category that has warranties, in declaration order.
    QList<Entry> categoryEntries(const Counts &counts) const;

    // Whether the row of `target` shows as the one chosen.
    bool isSelected(const Target &target) const;

    void selectFilter(WarrantyViewModel::FilterOption option);
    void selectCategory(WarrantyCategory category);
    void activate(const Target &target);
    void openStatistics();

private:
    WarrantyViewModel &m_viewModel;
};

} // namespace kestrova
