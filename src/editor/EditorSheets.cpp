#include "editor/EditorSheets.h"

#include "editor/AddWarrantyView.h"
#include "platform/UserFileReader.h"
#include "ui/AlertBox.h"

namespace kestrova {

EditorSheets::EditorSheets(WarrantyRepository &repository, DocumentAnalysis &analysis, DesktopFiles &files,
                           CameraBackendFactory camera, const Clock &clock)
    : m_sink(repository, clock)
    , m_analysis(analysis)
    , m_files(files)
    , m_camera(std::move(camera))
    , m_clock(clock)
{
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

AddWarrantyView *EditorSheets::sheet(std::optional<EditedWarranty> edited, std::optional<QByteArray> initial,
                                     QWidget *parent)
{
    AddWarrantyView::Dependencies dependencies{
        {m_analysis, m_sink, UserFileReader::read, m_clock}, m_files, m_camera};
    return new AddWarrantyView(dependencies, std::move(edited), std::move(initial), parent);
}

} // namespace kestrova
