#pragma once

#include "editor/AddWarrantyController.h"
#include "platform/camera/CameraBackend.h"
#include "ui/StagedBuild.h"

#include <QDialog>

class QFileDialog;
class QLabel;
class QMessageBox;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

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

    // Built at once, or over several turns of the event loop when built ahead of time: then it
    // is also polished, laid out and given its native window, so that opening it only draws it.
    enum class Building { atOnce, overTurns };

    AddWarrantyView(Dependencies dependencies, std::optional<EditedWarranty> warrantyToEdit = std::nullopt,
                    std::optional<QByteArray> initialReceiptData = std::nullopt, QWidget *parent = nullptr);
    AddWarrantyView(Dependencies dependencies, Building building);

    // Takes up the task of a sheet made for it, before it is first shown: a sheet built ahead
    // of time becomes the one asked for, its building finished first if need be.
    void begin(std::optional<EditedWarranty> warrantyToEdit, std::optional<QByteArray> initialReceiptData);

    const StagedBuild &building() const { return m_building; }
    // Polished, laid out and with its native window.
    void settle();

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
    AddWarrantyView(Dependencies dependencies, std::optional<EditedWarranty> warrantyToEdit,
                    std::optional<QByteArray> initialReceiptData, QWidget *parent, Building building);
    void addStages(Building building);
    QWidget *buildTopBar();
    void buildSteps();
    void connectController();
    void showStep(AddWarrantyController::Step step);
    void showFileImporter();
    void showCameraSheet();
    void showSaveError(const QString &message);

    AddWarrantyController *m_controller;
    DesktopFiles &m_files;
    CameraBackendFactory m_camera;
    StagedBuild m_building;
    QVBoxLayout *m_column;
    QPushButton *m_cancel = nullptr;
    QLabel *m_title = nullptr;
    QStackedWidget *m_steps = nullptr;
    ScanStepView *m_scan = nullptr;
    ProductSelectionView *m_selection = nullptr;
    FormStepView *m_form = nullptr;
};

} // namespace kestrova
