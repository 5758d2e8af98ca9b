#pragma once

#include "detail/WarrantyDetailView.h"
#include "library/SheetFactory.h"

namespace kestrova {

// The window's sheets with the real detail sheet; the other sheets come from `others`.
class DetailSheets final : public SheetFactory {
public:
    DetailSheets(SheetFactory &others, WarrantyRepository &repository, WarrantyDetailView::Tools tools,
                 const Clock &clock = SystemClock::instance());

    QDialog *addSheet(WarrantyViewModel &viewModel, const std::optional<QByteArray> &initialReceiptData,
                      QWidget *parent) override;
    QDialog *detailSheet(const WarrantyPtr &warranty, WarrantyViewModel &viewModel, QWidget *parent) override;
    QDialog *statisticsSheet(const WarrantyList &warranties, QWidget *parent) override;

private:
    SheetFactory &m_others;
    WarrantyRepository &m_repository;
    WarrantyDetailView::Tools m_tools;
    const Clock &m_clock;
};

} // namespace kestrova
