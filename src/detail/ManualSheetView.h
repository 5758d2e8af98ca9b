/*
 * Declares the manual dialog. It owns its controller, page stack and file saver as Qt children,
 * and it borrows the save panel and URL opener by reference, so those two must outlive the dialog.
 * The public accessors expose the controller and the dialog's widgets for inspection.
 */
#pragma once

#include "core/Warranty.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QMessageBox;
class QStackedWidget;
class QToolButton;

namespace kestrova {

class IcecatService;
class ManualSheetController;
class PDFPreviewView;
class PrivateTempFolder;
class SavePanel;
class TextLabel;
class TileButton;
class UrlOpener;
class UserFileSaver;

// The "Notice produit" sheet: the finder's progress, then the manual in the PDF viewer, or a
// way to search the web when nothing usable was found.
class ManualSheetView : public QDialog {
    Q_OBJECT

public:
    // The search starts when the sheet is first shown.
    ManualSheetView(WarrantyPtr warranty, IcecatService &service, SavePanel &savePanel, UrlOpener &browser,
                    PrivateTempFolder &temporary, QWidget *parent = nullptr);
    // Deletes the controller before Qt deletes the remaining children.
    ~ManualSheetView() override;

    ManualSheetController &controller() const { return *m_controller; }
    QToolButton *saveButton() const { return m_saveButton; }
    TileButton *webSearchButton() const { return m_webSearchButton; }
    TextLabel *loadingMessage() const { return m_loadingMessage; }
    TextLabel *unavailableMessage() const { return m_unavailableMessage; }
    // Null until the first found state has been shown.
    PDFPreviewView *preview() const { return m_preview; }
    QWidget *currentPage() const;
    // Null until a save fails, and null again once that alert has been destroyed.
    QMessageBox *saveFailure() const;
    const UserFileSaver &saver() const { return *m_saver; }

public slots:
    void saveManualPDF();
    void searchManualOnWeb();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *manualLoadingView();
    QWidget *unavailableView();
    void showState();
    void applyTheme();

    // Created in the constructor and deleted explicitly in the destructor.
    ManualSheetController *m_controller;
    SavePanel &m_savePanel;
    UrlOpener &m_browser;
    QStackedWidget *m_pages;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_unavailablePage = nullptr;
    QToolButton *m_saveButton = nullptr;
    TextLabel *m_loadingMessage = nullptr;
    QLabel *m_unavailableSymbol = nullptr;
    TextLabel *m_unavailableMessage = nullptr;
    TileButton *m_webSearchButton = nullptr;
    // Created lazily by showState and never replaced afterwards.
    PDFPreviewView *m_preview = nullptr;
    // A QPointer, so it never dangles after the alert closes itself.
    QPointer<QMessageBox> m_saveFailure;
    UserFileSaver *m_saver;
};

} // namespace kestrova
