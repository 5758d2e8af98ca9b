/*
 * Holds the repository, tools and clock once and passes them to every detail sheet it makes; a
 * null warranty yields no sheet, and the parent owns any sheet that is made.
 */
#include "detail/DetailSheets.h"

namespace kestrova {

DetailSheets::DetailSheets(WarrantyRepository &repository, WarrantyDetailView::Tools tools,
                           const Clock &clock)
    : m_repository(repository)
    , m_tools(std::move(tools))
    , m_clock(clock)
{
}

WarrantyDetailView *DetailSheets::detailSheet(const WarrantyPtr &warranty, WarrantyViewModel &viewModel,
                                              QWidget *parent)
{
    if (!warranty)
        return nullptr;
    return new WarrantyDetailView(warranty, m_repository, viewModel, m_tools, m_clock, parent);
}

} // namespace kestrova
