#pragma once

#include "analysis/DocumentTextReader.h"
#include "analysis/OCRService.h"
#include "app/RepairFinderServices.h"
#include "detail/DetailSheets.h"
#include "editor/EditorSheets.h"
#include "editor/EngineDocumentAnalysis.h"
#include "library/SheetFactory.h"

#include <memory>

namespace kestrova {

class IcecatService;
class Preferences;
class WarrantyRepository;

// The main window's sheets as the application knows them: the editor, the detail sheet
// (whose "Modifier" opens the editor, "Réparer" the repair-shop finder and "Notice" the manual
// finder) and the library's statistics sheet.
class ApplicationSheets final : public SheetFactory {
public:
    ApplicationSheets(WarrantyRepository &repository, const Preferences &preferences);
    ~ApplicationSheets() override;

    QDialog *addSheet(WarrantyViewModel &viewModel, const std::optional<QByteArray> &initialReceiptData,
                      QWidget *parent) override;
    QDialog *detailSheet(const WarrantyPtr &warranty, WarrantyViewModel &viewModel, QWidget *parent) override;
    QDialog *statisticsSheet(const WarrantyList &warranties, QWidget *parent) override;
    void prepareAddSheet(QWidget *parent) override;

private:
    // One manual finder for the process, made when the first manual is looked for.
    IcecatService &manualFinder();

    const Preferences &m_preferences;
    std::unique_ptr<IcecatService> m_manualFinder;
    OCRService m_parser;
    // Goes after the editor's analysis, which uses it: stops and joins the readings under way.
    DocumentTextReader m_reader;
    EngineDocumentAnalysis m_analysis;
    EditorSheets m_editor;
    RepairFinderServices m_repair;
    LibrarySheets m_library;
    DetailSheets m_detail;
};

} // namespace kestrova
