#pragma once

#include "core/Warranty.h"
#include "editor/AddWarrantyView.h"
#include "editor/RepositoryWarrantySink.h"
#include "platform/camera/CameraBackend.h"

#include <QList>
#include <QPointer>
#include <QTimer>

class QDialog;
class QWidget;

namespace kestrova {

class DocumentAnalysis;
class WarrantyRepository;
struct DesktopFiles;

// Builds the editor sheet over the windows' model context: for a new warranty (with the
// bytes of a document opened with the application, if any) or for editing one. A warranty whose
// attachment bytes are not loaded is not opened for editing: an alert says why.
// Building the sheet's widgets takes longer than a frame, so the next sheet is built ahead of
// time, while nothing else is going on, a part per turn of the event loop, and opening one only
// hands it its task (finishing the parts left, if any). Giving a sheet another parent polishes
// every one of its widgets again, which takes longer than a frame too: the sheet is built,
// polished and laid out over the window it is expected to open over.
class EditorSheets {
public:
    EditorSheets(WarrantyRepository &repository, DocumentAnalysis &analysis, DesktopFiles &files,
                 CameraBackendFactory camera, const Clock &clock = SystemClock::instance());
    ~EditorSheets();

    AddWarrantyView *addSheet(const std::optional<QByteArray> &initialReceiptData, QWidget *parent);
    QDialog *editSheet(const WarrantyPtr &warranty, QWidget *parent);

    // The next sheet is expected to open over `parent`, until `parent` is gone: then over the
    // one named before it.
    void prepareFor(QWidget *parent);

private:
    AddWarrantyView *sheet(std::optional<EditedWarranty> edited, std::optional<QByteArray> initial,
                           QWidget *parent);
    AddWarrantyView *build(AddWarrantyView::Building building);
    void prepare();
    void prepareLater();
    QWidget *host();

    RepositoryWarrantySink m_sink;
    DocumentAnalysis &m_analysis;
    DesktopFiles &m_files;
    CameraBackendFactory m_camera;
    const Clock &m_clock;
    // Owned by its parent, or here while it has none.
    QPointer<AddWarrantyView> m_prepared;
    QList<QPointer<QWidget>> m_hosts;
    QTimer m_preparation;
};

} // namespace kestrova
