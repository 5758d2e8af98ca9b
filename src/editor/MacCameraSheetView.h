#pragma once

#include "platform/camera/CameraBackend.h"

#include <QDialog>

class QPushButton;
class QStackedWidget;
class QToolButton;

namespace kestrova {

class CameraPreviewView;
class CameraSheetController;
class CapturedPhotoView;

// The sheet "Scanner le ticket": live picture, one photo on request, approval, and the
// approved photo handed over as JPEG bytes. The camera stops on every way out.
class MacCameraSheetView : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize sheetSize{500, 550};

    explicit MacCameraSheetView(CameraBackendFactory cameraFactory, QWidget *parent = nullptr);
    ~MacCameraSheetView() override;

    CameraSheetController *controller() const { return m_controller; }
    CameraPreviewView *previewView() const { return m_preview; }
    CapturedPhotoView *photoView() const { return m_photo; }
    bool isShowingApproval() const;

    void done(int result) override;

signals:
    // The approved photo; not emitted when the sheet is left any other way.
    void imageCaptured(const QByteArray &jpeg);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildLiveBlock();
    QWidget *buildApprovalBlock();
    void showBlock();

    CameraSheetController *m_controller;
    QStackedWidget *m_blocks = nullptr;
    CameraPreviewView *m_preview = nullptr;
    CapturedPhotoView *m_photo = nullptr;
    QPushButton *m_captureButton = nullptr;
    bool m_delivered = false;
};

} // namespace kestrova
