#include "editor/EditorSheets.h"

#include "editor/AddWarrantyView.h"
#include "platform/UserFileReader.h"
#include "ui/AlertBox.h"
#include "ui/Theme.h"

namespace kestrova {

namespace {
// Long enough after the start, or after a sheet closed, for the window to have drawn what it
// was busy with: building a sheet holds the interface thread for several frames.
constexpr int kPreparationDelayMs = 1500;
} // namespace

EditorSheets::EditorSheets(WarrantyRepository &repository, DocumentAnalysis &analysis, DesktopFiles &files,
                           CameraBackendFactory camera, const Clock &clock)
    : m_sink(repository, clock)
    , m_analysis(analysis)
    , m_files(files)
    , m_camera(std::move(camera))
    , m_clock(clock)
{
    m_preparation.setSingleShot(true);
    m_preparation.setInterval(kPreparationDelayMs);
    m_preparation.callOnTimeout([this] {
        if (!m_prepared)
            m_prepared.reset(build());
    });
    // The sheet's colours are those of the theme it was built in.
    QObject::connect(&Theme::instance(), &Theme::changed, &m_preparation, [this] {
        m_prepared.reset();
        prepareLater();
    });
    // Counted from when the event loop first turns, not from a start that may take longer.
    QTimer::singleShot(0, &m_preparation, [this] { prepareLater(); });
}

EditorSheets::~EditorSheets() = default;

void EditorSheets::prepareLater()
{
    m_preparation.start();
}

AddWarrantyView *EditorSheets::addSheet(const std::optional<QByteArray> &initialReceiptData, QWidget *parent)
{
    return sheet(std::nullopt, initialReceiptData, parent);
}

QDialog *EditorSheets::editSheet(const WarrantyPtr &warranty, QWidget *parent)
{
    Result<EditedWarranty> edited = m_sink.editedWarranty(warranty);
    if (edited)
        return sheet(std::move(edited).value(), std::nullopt, parent);
    QMessageBox *refusal =
        makeAlert(parent, QStringLiteral("Modification impossible"), edited.error().description,
                  QStringLiteral("exclamationmark.triangle.fill"), NamedColor::StatusExpired);
    refusal->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    return refusal;
}

AddWarrantyView *EditorSheets::build()
{
    AddWarrantyView::Dependencies dependencies{
        {m_analysis, m_sink, UserFileReader::read, m_clock}, m_files, m_camera};
    return new AddWarrantyView(dependencies);
}

AddWarrantyView *EditorSheets::sheet(std::optional<EditedWarranty> edited, std::optional<QByteArray> initial,
                                     QWidget *parent)
{
    AddWarrantyView *sheet = m_prepared ? m_prepared.release() : build();
    sheet->setParent(parent, sheet->windowFlags());
    sheet->begin(std::move(edited), std::move(initial));
    // The next one is built once this one is gone, when the person is done with it.
    m_preparation.stop();
    QObject::connect(sheet, &QObject::destroyed, &m_preparation, [this] { prepareLater(); });
    return sheet;
}

} // namespace kestrova
