#pragma once

#include "core/WarrantyViewModel.h"

#include <QList>
#include <QString>

namespace kestrova {

// Entries of the sort menu and the effect of choosing one.
class SortMenuController {
public:
    struct Entry {
        WarrantyViewModel::SortOption option;
        QString label;
        QString symbol;
        // "chevron.up" or "chevron.down" on the current entry only, empty elsewhere.
        QString chevron;
    };

    explicit SortMenuController(WarrantyViewModel &viewModel);

    static QString sectionTitle() { return QStringLiteral("Trier par"); }
    static QString symbol(WarrantyViewModel::SortOption option);
    QList<Entry> entries() const;
    QString currentLabel() const;
    // The current key flips the direction; another key becomes current, ascending.
    void selectSortOption(WarrantyViewModel::SortOption option);

private:
    WarrantyViewModel &m_viewModel;
};

} // namespace kestrova
