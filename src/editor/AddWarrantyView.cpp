/*
 * Builds the modal editor sheet around an AddWarrantyController it owns, with a top bar holding
 * cancel and the title over a stack of the scan, product-selection and form views, switched by the
 * controller's stepChanged. Building is split into stages kept in m_building, either finished
 * during construction or run over event-loop turns for a sheet made ahead of time; begin then
 * finishes any remaining stages before giving the controller its task. The view turns the
 * controller's requests into file dialogs, camera sheets and alerts, and starts its analysis once
 * shown.
 */
#include "editor/AddWarrantyView.h"

#include "editor/FormStepView.h"
#include "editor/MacCameraSheetView.h"
#include "editor/ProductSelectionView.h"
#include "editor/ScanStepView.h"
#include "ui/AlertBox.h"
#include "ui/FileDialog.h"
#include "ui/PlainText.h"
#include "ui/SheetPresentation.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kestrova {

AddWarrantyView::AddWarrantyView(Dependencies dependencies, std::optional<EditedWarranty> warrantyToEdit,
                                 std::optional<QByteArray> initialReceiptData, QWidget *parent)
    : AddWarrantyView(std::move(dependencies), std::move(warrantyToEdit), std::move(initialReceiptData),
                      parent, Building::atOnce)
{
}

// A sheet made ahead of time has no parent and no task until begin.
AddWarrantyView::AddWarrantyView(Dependencies dependencies, Building building)
    : AddWarrantyView(std::move(dependencies), std::nullopt, std::nullopt, nullptr, building)
{
}

AddWarrantyView::AddWarrantyView(Dependencies dependencies, std::optional<EditedWarranty> warrantyToEdit,
                                 std::optional<QByteArray> initialReceiptData, QWidget *parent,
                                 Building building)
    : QDialog(parent)
    , m_controller(new AddWarrantyController(dependencies.services, std::move(warrantyToEdit),
                                             std::move(initialReceiptData), this))
    , m_files(dependencies.files)
    , m_camera(std::move(dependencies.camera))
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(m_controller->title());
    setMinimumSize(500, 600);
    resize(560, 720);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Theme::instance()[NamedColor::BackgroundSecondary]);
    setPalette(background);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    addStages(building);
}

// Each stage takes a few milliseconds at most: the steps one by one, the form section by section.
void AddWarrantyView::addStages(Building building)
{
    m_building.add([this] { m_column->addWidget(buildTopBar()); });
    m_building.add([this] { buildSteps(); });
    m_building.add([this] { m_steps->addWidget(m_selection = new ProductSelectionView(*m_controller)); });
    m_building.add([this] {
        m_form = new FormStepView(*m_controller, m_files, m_building);
        m_steps->addWidget(m_form);
    });
    // Connecting comes after every step view exists, so m_scan and the other views are set when
    // the signals are wired.
    m_building.add([this] { connectController(); });
    // Built at once, the stages are handed to finish and no settle stage is queued.
    if (building == Building::atOnce)
        return m_building.finish();
    m_building.add([this] { settle(); });
    m_building.runOverTurns();
}

void AddWarrantyView::buildSteps()
{
    m_scan = new ScanStepView(*m_controller);
    m_steps = new QStackedWidget;
    m_steps->addWidget(m_scan);
    m_column->addWidget(m_steps, 1);
}

void AddWarrantyView::connectController()
{
    connect(m_scan, &ScanStepView::browseRequested, this, &AddWarrantyView::showFileImporter);
    connect(m_controller, &AddWarrantyController::stepChanged, this, &AddWarrantyView::showStep);
    connect(m_controller, &AddWarrantyController::cameraSheetRequested, this,
            &AddWarrantyView::showCameraSheet);
    connect(m_controller, &AddWarrantyController::saveFailed, this, &AddWarrantyView::showSaveError);
    connect(m_controller, &AddWarrantyController::documentUnreadable, this, [this](const QString &title) {
        openFailureAlert(this, title, AddWarrantyController::unreadableDocumentText());
    });
    connect(m_controller, &AddWarrantyController::dismissRequested, this, &QDialog::accept);
    connect(m_controller, &AddWarrantyController::changed, this,
            [this] { m_cancel->setEnabled(!m_controller->isSaving()); });
    // The controller set its first step during its own construction, before this connection
    // existed, so the current step is shown directly.
    showStep(m_controller->step());
}

// Polishing, activating the layout and creating the native window handle happen while building,
// not when the sheet first opens.
void AddWarrantyView::settle()
{
    ensurePolished();
    m_column->activate();
    static_cast<void>(winId());
}

QWidget *AddWarrantyView::buildTopBar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 16, 8);
    m_cancel = new QPushButton(QStringLiteral("Annuler"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_cancel);
    m_title = new QLabel(m_controller->title());
    m_title->setFont(Typography::font(TextStyle::Headline));
    m_title->setAlignment(Qt::AlignCenter);
    row->addWidget(m_title, 1);
    // Balances the cancel button so the title stays centred.
    row->addSpacing(m_cancel->sizeHint().width());
    return bar;
}

void AddWarrantyView::begin(std::optional<EditedWarranty> warrantyToEdit,
                            std::optional<QByteArray> initialReceiptData)
{
    // Finishing first makes sure m_title and the connections exist before the controller emits for
    // its new task.
    m_building.finish();
    m_controller->begin(std::move(warrantyToEdit), std::move(initialReceiptData));
    setWindowTitle(m_controller->title());
    m_title->setText(m_controller->title());
}

QStringList AddWarrantyView::nameFilters()
{
    // Each extension is listed in both cases so that file dialogs that match case still show
    // upper-case names.
    return {QStringLiteral("PDF, JPG, PNG ou HEIC (*.pdf *.PDF *.jpg *.JPG *.jpeg *.JPEG *.png *.PNG *.heic "
                           "*.HEIC *.heif *.HEIF)"),
            QStringLiteral("Images (*.bmp *.gif *.tif *.tiff *.webp)")};
}

void AddWarrantyView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A document opened with the application is analysed once the sheet is on screen.
    QTimer::singleShot(0, m_controller, &AddWarrantyController::start);
}

void AddWarrantyView::keyPressEvent(QKeyEvent *event)
{
    // Escape cancels as the button does, and while the store has the save there is nothing to cancel.
    if (event->key() == Qt::Key_Escape && m_controller->isSaving()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AddWarrantyView::showStep(AddWarrantyController::Step step)
{
    switch (step) {
    case AddWarrantyController::Step::scan:
        return m_steps->setCurrentWidget(m_scan);
    case AddWarrantyController::Step::productSelection:
        return m_steps->setCurrentWidget(m_selection);
    case AddWarrantyController::Step::form:
        return m_steps->setCurrentWidget(m_form);
    }
}

QFileDialog *AddWarrantyView::fileImporter() const
{
    // Any QFileDialog child matches; showFileImporter keeps at most one open, and the dialog
    // deletes itself on close.
    return findChild<QFileDialog *>();
}

QMessageBox *AddWarrantyView::saveErrorAlert() const
{
    return findChild<QMessageBox *>();
}

void AddWarrantyView::showFileImporter()
{
    // An importer already open is left as it is, not opened a second time.
    if (fileImporter())
        return;
    auto *dialog = new FileDialog(this, QFileDialog::AcceptOpen, nameFilters());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, m_controller, &AddWarrantyController::handleFileImport);
    dialog->open();
}

void AddWarrantyView::showCameraSheet()
{
    // A new camera sheet is made for each request. The captured image goes to handleCapturedImage,
    // which uses the active picker to choose between attaching and analysing.
    auto *sheet = new MacCameraSheetView(m_camera, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &MacCameraSheetView::imageCaptured, m_controller,
            &AddWarrantyController::handleCapturedImage);
    openSheet(*sheet);
}

void AddWarrantyView::showSaveError(const QString &message)
{
    openSaveErrorAlert(this, message);
}

} // namespace kestrova
