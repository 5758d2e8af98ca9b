#pragma once

#include "core/WarrantyViewModel.h"

#include <QByteArray>

#include <optional>

class QDialog;
class QWidget;

namespace kestrova {

// Builds the main window's sheets. The editor and the detail sheet live in folders that depend
// on this one, so the application hands the window a factory that knows them.
class SheetFactory {
public:
    virtual ~SheetFactory() = default;
    // A new warranty: the window's view model, and the bytes of a document opened with the app.
    virtual QDialog *addSheet(WarrantyViewModel &viewModel, const std::optional<QByteArray> &initialReceiptData,
                              QWidget *parent) = 0;
    // `warranty` is null when the detail flag is set with nothing selected: the sheet is empty.
    virtual QDialog *detailSheet(const WarrantyPtr &warranty, WarrantyViewModel &viewModel, QWidget *parent) = 0;
    virtual QDialog *statisticsSheet(const WarrantyList &warranties, QWidget *parent) = 0;
};

// Plain sheets that only close, for a window shown before the real sheets are wired.
class PlaceholderSheets final : public SheetFactory {
public:
    QDialog *addSheet(WarrantyViewModel &viewModel, const std::optional<QByteArray> &initialReceiptData,
                      QWidget *parent) override;
    QDialog *detailSheet(const WarrantyPtr &warranty, WarrantyViewModel &viewModel, QWidget *parent) override;
    QDialog *statisticsSheet(const WarrantyList &warranties, QWidget *parent) override;
};

} // namespace kestrova
