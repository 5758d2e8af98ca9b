#include "editor/EditorSheets.h"

#include "editor/AddWarrantyView.h"
#include "platform/UserFileReader.h"
#include "ui/AlertBox.h"
#include "ui/Theme.h"

namespace kestrova {

namespace {
// Long enough after the start, or after a sheet closed, for the window to have drawn what it
// was busy with: building a sheet, even in parts, takes some tens of milliseconds in all.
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
    m_preparation.callOnTimeout([this] { prepare(); });
    // The sheet's colours are those of the theme it was built in.
    QObject::connect(&Theme::instance(), &Theme::changed, &m_preparation, [this] {
        delete m_prepared.data();
        prepareLater();
    });
    // Counted from when the event loop first turns, not from a start that may take longer.
    QTimer::singleShot(0, &m_preparation, [this] { prepareLater(); });
}

EditorSheets::~EditorSheets()
{
    delete m_prepared.data();
}

void EditorSheets::prepareFor(QWidget *parent)
{
    m_hosts.removeAll(parent);
    m_hosts.append(parent);
    prepareLater();
}

QWidget *EditorSheets::host()
{
    m_hosts.removeIf([](const QPointer<QWidget> &host) { return host.isNull(); });
    return m_hosts.isEmpty() ? nullptr : m_hosts.constLast().data();
}

void EditorSheets::prepareLater()
{
    m_preparation.start();
}

void EditorSheets::prepare()
{
    if (!m_prepared)
        m_prepared = build(AddWarrantyView::Building::overTurns);
    QWidget *parent = host();
    if (m_prepared->parentWidget() == parent)
        return;
    m_prepared->setParent(parent, m_prepared->windowFlags());
    // A sheet still being built settles over its new parent once built.
    if (m_prepared->building().isDone())
        m_prepared->settle();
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

AddWarrantyView *EditorSheets::build(AddWarrantyView::Building building)
{
    AddWarrantyView::Dependencies dependencies{
        {m_analysis, m_sink, UserFileReader::read, m_clock}, m_files, m_camera};
    auto *sheet = new AddWarrantyView(dependencies, building);
    // The next one is built once this one is gone: when the person is done with it, or with
    // the window it waited over.
    QObject::connect(sheet, &QObject::destroyed, &m_preparation, [this] { prepareLater(); });
    return sheet;
}

AddWarrantyView *EditorSheets::sheet(std::optional<EditedWarranty> edited, std::optional<QByteArray> initial,
                                     QWidget *parent)
{
    AddWarrantyView *sheet = m_prepared ? m_prepared.data() : build(AddWarrantyView::Building::atOnce);
    m_prepared = nullptr;
    m_preparation.stop();
    if (sheet->parentWidget() != parent)
        sheet->setParent(parent, sheet->windowFlags());
    sheet->begin(std::move(edited), std::move(initial));
    return sheet;
}

} // namespace kestrova
