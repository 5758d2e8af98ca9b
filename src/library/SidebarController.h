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

    // The four status entries, counted over the whole library whatever the filter.
    QList<Entry> libraryEntries(const WarrantyList &warranties) const;
    // One entry per category that has warranties, in declaration order.
    QList<Entry> categoryEntries(const WarrantyList &warranties) const;

    void selectFilter(WarrantyViewModel::FilterOption option);
    void selectCategory(WarrantyCategory category);
    void activate(const Target &target);
    void openStatistics();

private:
    WarrantyViewModel &m_viewModel;
};

} // namespace kestrova
