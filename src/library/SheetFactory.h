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
    virtual QDialog *addSheet(WarrantyViewModel &viewModel,
                              const std::optional<QByteArray> &initialReceiptData, QWidget *parent) = 0;
    // `warranty` is null when the detail flag is set with nothing selected: the sheet is empty.
    virtual QDialog *detailSheet(const WarrantyPtr &warranty, WarrantyViewModel &viewModel,
                                 QWidget *parent) = 0;
    virtual QDialog *statisticsSheet(const WarrantyList &warranties, QWidget *parent) = 0;
    // The widget the add sheet will open over, once the window is built: a factory may get that
    // sheet ready over it ahead of time.
    virtual void prepareAddSheet(QWidget *parent) { Q_UNUSED(parent) }
};

// The sheets this folder builds itself: the statistics sheet, and the detail sheet's empty form
// when the detail flag is set with nothing selected.
class LibrarySheets final {
public:
    explicit LibrarySheets(const Clock &clock = SystemClock::instance())
        : m_clock(clock)
    {
    }
    QDialog *emptyDetailSheet(QWidget *parent);
    QDialog *statisticsSheet(const WarrantyList &warranties, QWidget *parent);

private:
    const Clock &m_clock;
};

} // namespace kestrova
