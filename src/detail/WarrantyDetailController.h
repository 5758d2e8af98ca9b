#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "detail/WarrantyDetailContent.h"

#include <QObject>

namespace kestrova {

class WarrantyRepository;
class WarrantyViewModel;

// What the detail sheet decides: its texts for the current moment, the resale text and the
// deletion. The sheet only presents.
class WarrantyDetailController : public QObject {
    Q_OBJECT

public:
    WarrantyDetailController(WarrantyPtr warranty, WarrantyRepository &repository, WarrantyViewModel &viewModel,
                             const Clock &clock, QObject *parent = nullptr);

    const WarrantyPtr &warranty() const { return m_warranty; }
    const Clock &clock() const { return m_clock; }
    WarrantyDetailContent content() const;
    QString vendreText() const;

    // Removes the warranty from the model context without saving it, clears the window's
    // selection and asks the sheet to close.
    void deleteWarranty();

signals:
    // A saved change may have touched the shown record.
    void warrantyChanged();
    void dismissRequested();

private:
    WarrantyPtr m_warranty;
    WarrantyRepository &m_repository;
    WarrantyViewModel &m_viewModel;
    const Clock &m_clock;
};

} // namespace kestrova
