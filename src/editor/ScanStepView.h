#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace kestrova {

class AddWarrantyController;
class DropZone;

// First step of a new warranty: the drop zone, then either the camera and manual-entry
// buttons or, while a document is analysed, a progress indicator with the status.
class ScanStepView : public QWidget {
    Q_OBJECT
public:
    explicit ScanStepView(AddWarrantyController &controller, QWidget *parent = nullptr);

    DropZone *dropZone() const { return m_dropZone; }
    QPushButton *cameraButton() const { return m_cameraButton; }
    QPushButton *manualButton() const { return m_manualButton; }
    QLabel *statusLabel() const { return m_status; }

signals:
    void browseRequested();

private:
    QWidget *buildDivider();
    QWidget *buildProgress();
    QWidget *buildButtons();
    void refresh();

    AddWarrantyController &m_controller;
    DropZone *m_dropZone;
    QWidget *m_divider = nullptr;
    QWidget *m_progress = nullptr;
    QWidget *m_buttons = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_cameraButton = nullptr;
    QPushButton *m_manualButton = nullptr;
};

} // namespace kestrova
