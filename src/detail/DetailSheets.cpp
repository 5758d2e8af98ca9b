#include "detail/DetailSheets.h"

namespace kestrova {

DetailSheets::DetailSheets(SheetFactory &others, WarrantyRepository &repository, WarrantyDetailView::Tools tools,
                           const Clock &clock)
    : m_others(others), m_repository(repository), m_tools(std::move(tools)), m_clock(clock)
{
}

QDialog *DetailSheets::addSheet(WarrantyViewModel &viewModel, const std::optional<QByteArray> &initialReceiptData,
                                QWidget *parent)
{
    return m_others.addSheet(viewModel, initialReceiptData, parent);
}

QDialog *DetailSheets::detailSheet(const WarrantyPtr &warranty, WarrantyViewModel &viewModel, QWidget *parent)
{
    // With nothing selected the sheet has no content: the other factory's empty sheet.
    if (!warranty)
        return m_others.detailSheet(warranty, viewModel, parent);
    return new WarrantyDetailView(warranty, m_repository, viewModel, m_tools, m_clock, parent);
}

QDialog *DetailSheets::statisticsSheet(const WarrantyList &warranties, QWidget *parent)
{
    return m_others.statisticsSheet(warranties, parent);
}

} // namespace kestrova
