#pragma once

#include "library/SheetFactory.h"

#include <QDialog>

namespace kestrova::test {

// The window's sheets for a window tested alone: the library's own sheets, and dialogs that only
// close in place of the editor and the detail sheet, which live in folders built on the library.
class PlainSheets final : public SheetFactory {
public:
    explicit PlainSheets(const Clock &clock = SystemClock::instance())
        : m_library(clock)
    {
    }

    QDialog *addSheet(WarrantyViewModel &, const std::optional<QByteArray> &, QWidget *parent) override
    {
        return new QDialog(parent);
    }
    QDialog *detailSheet(const WarrantyPtr &warranty, WarrantyViewModel &, QWidget *parent) override
    {
        if (!warranty)
            return m_library.emptyDetailSheet(parent);
        auto *sheet = new QDialog(parent);
        sheet->setWindowTitle(warranty->name());
        return sheet;
    }
    QDialog *statisticsSheet(const WarrantyList &warranties, QWidget *parent) override
    {
        return m_library.statisticsSheet(warranties, parent);
    }

private:
    LibrarySheets m_library;
};

} // namespace kestrova::test
