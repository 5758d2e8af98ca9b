/*
 * Turns the view model's sort key and direction into menu entries, and turns a menu choice back
 * into a sort key and direction. It keeps no state besides the view model reference.
 */
#include "library/SortMenuController.h"

namespace kestrova {

SortMenuController::SortMenuController(WarrantyViewModel &viewModel)
    : m_viewModel(viewModel)
{
}

QString SortMenuController::symbol(WarrantyViewModel::SortOption option)
{
    // Price, and any value outside the listed options, falls through to the euro sign.
    switch (option) {
    case WarrantyViewModel::SortOption::expiryDate:
        return QStringLiteral("clock");
    case WarrantyViewModel::SortOption::purchaseDate:
        return QStringLiteral("calendar");
    case WarrantyViewModel::SortOption::name:
        return QStringLiteral("textformat");
    case WarrantyViewModel::SortOption::price:
        break;
    }
    return QStringLiteral("eurosign");
}

QList<SortMenuController::Entry> SortMenuController::entries() const
{
    QList<Entry> list;
    for (const auto option : WarrantyViewModel::allSortOptions()) {
        QString chevron;
        // Only the current option gets a chevron; every other entry keeps an empty string.
        if (option == m_viewModel.sortOption())
            chevron =
                m_viewModel.sortAscending() ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down");
        list.append({option, WarrantyViewModel::displayName(option), symbol(option), chevron});
    }
    return list;
}

QString SortMenuController::currentLabel() const
{
    return WarrantyViewModel::displayName(m_viewModel.sortOption());
}

void SortMenuController::selectSortOption(WarrantyViewModel::SortOption option)
{
    // Choosing the current key again flips it; for example, name ascending becomes name
    // descending.
    if (option == m_viewModel.sortOption()) {
        m_viewModel.setSortAscending(!m_viewModel.sortAscending());
        return;
    }
    // A new key always starts ascending, whatever the previous direction was.
    m_viewModel.setSortOption(option);
    m_viewModel.setSortAscending(true);
}

} // namespace kestrova
