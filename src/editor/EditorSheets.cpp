#include "editor/EditorSheets.h"

#include "editor/AddWarrantyView.h"
#include "platform/UserFileReader.h"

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

AddWarrantyView *EditorSheets::editSheet(const WarrantyPtr &warranty, QWidget *parent)
{
    return sheet(m_sink.editedWarranty(warranty), std::nullopt, parent);
}

AddWarrantyView *EditorSheets::sheet(std::optional<EditedWarranty> edited, std::optional<QByteArray> initial,
                                     QWidget *parent)
{
    AddWarrantyView::Dependencies dependencies{
        {m_analysis, m_sink, UserFileReader::read, m_clock}, m_files, m_camera};
    return new AddWarrantyView(dependencies, std::move(edited), std::move(initial), parent);
}

} // namespace kestrova
