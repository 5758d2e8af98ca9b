#pragma once

#include "core/Warranty.h"
#include "editor/RepositoryWarrantySink.h"
#include "platform/camera/CameraBackend.h"

#include <QTimer>

#include <memory>

class QDialog;
class QWidget;

namespace kestrova {

class AddWarrantyView;
class DocumentAnalysis;
class WarrantyRepository;
struct DesktopFiles;

// Builds the editor sheet over the windows' model context: for a new warranty (with the
// bytes of a document opened with the application, if any) or for editing one. A warranty whose
// attachment bytes are not loaded is not opened for editing: an alert says why.
// Building the sheet's widgets takes longer than a frame, so the next sheet is built ahead of
// time, while nothing else is going on, and opening one only hands it its task.
class EditorSheets {
public:
    EditorSheets(WarrantyRepository &repository, DocumentAnalysis &analysis, DesktopFiles &files,
                 CameraBackendFactory camera, const Clock &clock = SystemClock::instance());
    ~EditorSheets();

    AddWarrantyView *addSheet(const std::optional<QByteArray> &initialReceiptData, QWidget *parent);
    QDialog *editSheet(const WarrantyPtr &warranty, QWidget *parent);

private:
    AddWarrantyView *sheet(std::optional<EditedWarranty> edited, std::optional<QByteArray> initial,
                           QWidget *parent);
    AddWarrantyView *build();
    void prepareLater();

    RepositoryWarrantySink m_sink;
    DocumentAnalysis &m_analysis;
    DesktopFiles &m_files;
    CameraBackendFactory m_camera;
    const Clock &m_clock;
    std::unique_ptr<AddWarrantyView> m_prepared;
    QTimer m_preparation;
};

} // namespace kestrova
