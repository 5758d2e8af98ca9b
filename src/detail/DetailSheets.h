#pragma once

#include "detail/WarrantyDetailView.h"

namespace kestrova {

// Builds the detail sheet over the windows' model context.
class DetailSheets final {
public:
    DetailSheets(WarrantyRepository &repository, WarrantyDetailView::Tools tools,
                 const Clock &clock = SystemClock::instance());

    // Null when nothing is selected: the detail sheet needs a warranty to show.
    WarrantyDetailView *detailSheet(const WarrantyPtr &warranty, WarrantyViewModel &viewModel,
                                    QWidget *parent);

private:
    WarrantyRepository &m_repository;
    WarrantyDetailView::Tools m_tools;
    const Clock &m_clock;
};

} // namespace kestrova
