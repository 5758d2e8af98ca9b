#include "detail/WarrantyDetailController.h"

#include "core/WarrantyRepository.h"
#include "core/WarrantyViewModel.h"

namespace kestrova {

WarrantyDetailController::WarrantyDetailController(WarrantyPtr warranty, WarrantyRepository &repository,
                                                   WarrantyViewModel &viewModel, const Clock &clock, QObject *parent)
    : QObject(parent), m_warranty(std::move(warranty)), m_repository(repository), m_viewModel(viewModel),
      m_clock(clock)
{
    connect(&m_repository, &WarrantyRepository::changed, this, &WarrantyDetailController::warrantyChanged);
}

WarrantyDetailContent WarrantyDetailController::content() const
{
    return WarrantyDetailContent::of(*m_warranty, Moment::of(m_clock));
}

QString WarrantyDetailController::vendreText() const
{
    return kestrova::vendreText(*m_warranty, Moment::of(m_clock));
}

void WarrantyDetailController::deleteWarranty()
{
    m_repository.remove(m_warranty);
    if (m_viewModel.selectedWarranty())
        m_viewModel.setSelectedWarranty(nullptr);
    emit dismissRequested();
}

} // namespace kestrova
