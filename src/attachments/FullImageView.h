#pragma once

#include "attachments/AttachmentFile.h"

#include <QDialog>

#include <chrono>

class QVBoxLayout;

namespace kestrova {

struct DesktopFiles;
class Toast;

// The sheet that shows one attachment full size on black, opens a PDF in the default
// application and exports the bytes unchanged.
class FullImageView : public QDialog {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds saveSuccessDuration{2000};

    FullImageView(const QByteArray &imageData, const QString &label, DesktopFiles &files,
                  QWidget *parent = nullptr, std::chrono::milliseconds toastDuration = saveSuccessDuration);

    bool isPDF() const { return m_attachment.isPDF(); }
    bool isShowingSaveSuccess() const { return m_showingSaveSuccess; }
    // The viewer in the middle: a PDFPreviewView, a FittedImageView once the picture is decoded
    // (off the interface thread), or none for unreadable bytes.
    QWidget *content() const { return m_content; }
    bool isContentLoaded() const { return m_loaded; }
    const UserFileSaver &saver() const { return *m_saver; }

signals:
    void contentLoaded();

public slots:
    void openInPreview();
    void exportFile();

private:
    QWidget *buildToolbar(const QString &label);
    QWidget *buildStage();
    void showImage(QVBoxLayout *layout, const QImage &image);
    void setShowingSaveSuccess(bool showing);

    AttachmentFile m_attachment;
    DesktopFiles &m_files;
    std::chrono::milliseconds m_toastDuration;
    bool m_showingSaveSuccess = false;
    bool m_loaded = false;
    QWidget *m_content = nullptr;
    Toast *m_toast = nullptr;
    UserFileSaver *m_saver;
};

} // namespace kestrova
