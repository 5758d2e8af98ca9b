#pragma once

#include "editor/AddWarrantyController.h"
#include "platform/camera/CameraBackend.h"

#include <QDialog>

class QFileDialog;
class QLabel;
class QMessageBox;
class QPushButton;
class QStackedWidget;

namespace kestrova {

class FormStepView;
class ProductSelectionView;
class ScanStepView;
struct DesktopFiles;

// The sheet in which warranties are added from a document or by hand, or one is edited.
// It owns its controller: closing the sheet discards every pending analysis result with it.
class AddWarrantyView : public QDialog {
    Q_OBJECT
public:
    struct Dependencies {
        AddWarrantyController::Services services;
        DesktopFiles &files;
        CameraBackendFactory camera;
    };

    AddWarrantyView(Dependencies dependencies, std::optional<EditedWarranty> warrantyToEdit = std::nullopt,
                    std::optional<QByteArray> initialReceiptData = std::nullopt, QWidget *parent = nullptr);

    // Takes up the task of a sheet made for it, before it is first shown: a sheet built ahead
    // of time becomes the one asked for.
    void begin(std::optional<EditedWarranty> warrantyToEdit, std::optional<QByteArray> initialReceiptData);

    AddWarrantyController &controller() const { return *m_controller; }
    ScanStepView *scanStep() const { return m_scan; }
    ProductSelectionView *productSelectionStep() const { return m_selection; }
    FormStepView *formStep() const { return m_form; }
    QStackedWidget *steps() const { return m_steps; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The open file dialog or save-error alert, if any.
    QFileDialog *fileImporter() const;
    QMessageBox *saveErrorAlert() const;

    // Accepted document types, for the file dialog.
    static QStringList nameFilters();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildTopBar();
    void showStep(AddWarrantyController::Step step);
    void showFileImporter();
    void showCameraSheet();
    void showSaveError(const QString &message);

    AddWarrantyController *m_controller;
    DesktopFiles &m_files;
    CameraBackendFactory m_camera;
    QPushButton *m_cancel = nullptr;
    QLabel *m_title = nullptr;
    QStackedWidget *m_steps = nullptr;
    ScanStepView *m_scan = nullptr;
    ProductSelectionView *m_selection = nullptr;
    FormStepView *m_form = nullptr;
};

} // namespace kestrova
