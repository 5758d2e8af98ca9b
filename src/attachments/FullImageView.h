#pragma once

#include "attachments/AttachmentFile.h"

#include <QDialog>
#include <QPointer>

#include <chrono>

class QAbstractAnimation;
class QGraphicsOpacityEffect;
class QVBoxLayout;

namespace kestrova {

struct DesktopFiles;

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

signals:
    void contentLoaded();

public slots:
    void openInPreview();
    void exportFile();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildToolbar(const QString &label);
    QWidget *buildStage();
    QWidget *buildToast(QWidget *stage);
    void showImage(QVBoxLayout *layout, const QImage &image);
    void setShowingSaveSuccess(bool showing);
    void placeToast();
    QPoint toastPosition(bool shown) const;

    AttachmentFile m_attachment;
    DesktopFiles &m_files;
    std::chrono::milliseconds m_toastDuration;
    bool m_showingSaveSuccess = false;
    bool m_loaded = false;
    QWidget *m_content = nullptr;
    QWidget *m_toast = nullptr;
    QGraphicsOpacityEffect *m_toastOpacity = nullptr;
    QPointer<QAbstractAnimation> m_toastAnimation;
};

} // namespace kestrova
