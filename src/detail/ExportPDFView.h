/*
 * Declares a dialog for the certificate sheet that holds a card, a preview, an error label and
 * generate, save and share buttons. The getters hand out these widgets and the drawing so callers
 * can drive the dialog directly. The second constructor takes the CertificateGeneration to use
 * instead of building one. savePDF is a public slot, so a signal can trigger it.
 */
#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "platform/files/ShareService.h"

#include <QDialog>

class QLabel;

namespace kestrova {

class CertificateCardView;
class CertificateGeneration;
class PDFPreviewView;
class ShareMenu;
class ShareService;
class TileButton;
class UserFileSaver;
struct DesktopFiles;

// The certificate sheet: a preview card and a generate button, then the drawn PDF with save
// and share buttons.
class ExportPDFView : public QDialog {
    Q_OBJECT

public:
    // The files and share service are held as references, not copies, so both must outlive the
    // dialog.
    ExportPDFView(WarrantyPtr warranty, DesktopFiles &files, ShareService &share,
                  const Clock &clock = SystemClock::instance(), QWidget *parent = nullptr);
    // For tests: a drawing other than the real one.
    ExportPDFView(WarrantyPtr warranty, DesktopFiles &files, ShareService &share, const Clock &clock,
                  CertificateGeneration *generation, QWidget *parent = nullptr);

    // Dereferences the held pointer, so the generation must still exist whenever this is called.
    CertificateGeneration &generation() const { return *m_generation; }
    TileButton *generateButton() const { return m_generateButton; }
    TileButton *saveButton() const { return m_saveButton; }
    TileButton *shareButton() const { return m_shareButton; }
    ShareMenu *shareMenu() const { return m_shareMenu; }
    CertificateCardView *card() const { return m_card; }
    PDFPreviewView *preview() const { return m_preview; }
    QLabel *errorLabel() const { return m_error; }
    const UserFileSaver &saver() const { return *m_saver; }

public slots:
    void savePDF();

private:
    void build();
    QWidget *buildHeader();
    QWidget *buildExportActions();
    void refresh();
    ShareItem sharedCertificate() const;

    WarrantyPtr m_warranty;
    DesktopFiles &m_files;
    ShareService &m_share;
    CertificateGeneration *m_generation;
    CertificateCardView *m_card = nullptr;
    PDFPreviewView *m_preview = nullptr;
    QLabel *m_error = nullptr;
    TileButton *m_generateButton = nullptr;
    // Holds the widget returned by buildExportActions, which is separate from the generate button.
    QWidget *m_exportActions = nullptr;
    TileButton *m_saveButton = nullptr;
    TileButton *m_shareButton = nullptr;
    ShareMenu *m_shareMenu = nullptr;
    UserFileSaver *m_saver;
};

} // namespace kestrova
