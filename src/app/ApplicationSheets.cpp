/*
 * Builds the main window's sheets and sends each request to the part that makes it. The editor
 * makes the add and edit sheets, the detail sheets make the sheet of a chosen warranty, and the
 * library makes the empty detail sheet and the statistics. The detail sheets get three factories
 * as lambdas capturing this, so their edit, repair and manual buttons reach the editor, the repair
 * services and a manual finder made on first use. Members are built in declaration order, so the
 * reader and parser exist before the analysis, and the analysis exists before the editor.
 */
#include "app/ApplicationSheets.h"

#include "detail/ManualSheetView.h"
#include "detail/RepairSheetView.h"
#include "editor/AddWarrantyView.h"
#include "platform/UrlOpener.h"
#include "platform/camera/QtCameraBackend.h"
#include "platform/files/DesktopShareService.h"
#include "platform/files/PrivateTempFolder.h"
#include "platform/manuals/IcecatService.h"
#include "ui/SystemDesktopFiles.h"

namespace kestrova {

ApplicationSheets::ApplicationSheets(WarrantyRepository &repository, const Preferences &preferences)
    : m_preferences(preferences)
    , m_reader(DocumentTextReader::standardEngines())
    , m_analysis(m_reader, m_parser)
    , m_editor(repository, m_analysis, systemDesktopFiles(), QtCameraBackend::factory())
    , m_repair(preferences)
    , m_detail(repository, {systemDesktopFiles(), DesktopShareService::instance(),
                            [this](const WarrantyPtr &warranty, QWidget *parent) {
                                // Editing an existing warranty reuses the editor that also makes
                                // the add sheet.
                                return m_editor.editSheet(warranty, parent);
                            },
                            [this](const WarrantyPtr &warranty, QWidget *parent) {
                                // Each repair sheet gets the repair services as services() returns
                                // them at the time it is made.
                                return new RepairSheetView(warranty, m_repair.services(), parent);
                            },
                            [this](const WarrantyPtr &warranty, QWidget *parent) -> QDialog * {
                                // One opener for every manual sheet of the process; being static,
                                // it outlives the sheets that hold it.
                                static DesktopUrlOpener browser;
                                // The manual finder is only asked for here, so it is first created
                                // when a manual sheet is opened.
                                return new ManualSheetView(warranty, manualFinder(),
                                                           systemDesktopFiles().savePanel, browser,
                                                           PrivateTempFolder::application(), parent);
                            }})
{
}

ApplicationSheets::~ApplicationSheets() = default;

IcecatService &ApplicationSheets::manualFinder()
{
    // The settings are read from the preferences at this first call, and the same finder is
    // returned afterwards.
    if (!m_manualFinder)
        m_manualFinder = std::make_unique<IcecatService>(ManualFinderSettings::from(m_preferences));
    return *m_manualFinder;
}

QDialog *ApplicationSheets::addSheet(WarrantyViewModel &, const std::optional<QByteArray> &initialReceiptData,
                                     QWidget *parent)
{
    // Only the receipt data and the parent reach the editor's add sheet.
    return m_editor.addSheet(initialReceiptData, parent);
}

QDialog *ApplicationSheets::detailSheet(const WarrantyPtr &warranty, WarrantyViewModel &viewModel,
                                        QWidget *parent)
{
    // With nothing selected the sheet has no content: the library's empty sheet.
    if (QDialog *sheet = m_detail.detailSheet(warranty, viewModel, parent)) {
        // Its "Modifier" opens the editor over it.
        m_editor.prepareFor(sheet);
        return sheet;
    }
    // A null detail sheet falls back to the library's empty sheet, which the editor is not
    // prepared over.
    return m_library.emptyDetailSheet(parent);
}

void ApplicationSheets::prepareAddSheet(QWidget *parent)
{
    m_editor.prepareFor(parent);
}

QDialog *ApplicationSheets::statisticsSheet(const WarrantyList &warranties, QWidget *parent)
{
    return m_library.statisticsSheet(warranties, parent);
}

} // namespace kestrova
