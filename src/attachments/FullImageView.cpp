/*
 * Builds a dialog with a toolbar (close, open for a PDF, export) above a black stage that holds
 * the attachment. A PDF goes straight into a PDFPreviewView. An image is decoded off the interface
 * thread and placed by showImage, which marks the content loaded whether the decode worked or not.
 * Export goes through the attachment's save panel and the dialog's own UserFileSaver, and a
 * success turns a toast on for toastDuration.
 */
#include "attachments/FullImageView.h"

#include "attachments/FittedImageView.h"
#include "attachments/PDFPreviewView.h"
#include "platform/BackgroundWork.h"
#include "platform/files/DesktopFiles.h"
#include "ui/AlertBox.h"
#include "ui/IconProvider.h"
#include "ui/SavingCursor.h"
#include "ui/Theme.h"
#include "ui/Toast.h"
#include "ui/Typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kestrova {

namespace {

constexpr int toolbarSymbol = 16;

} // namespace

FullImageView::FullImageView(const QByteArray &imageData, const QString &label, DesktopFiles &files,
                             QWidget *parent, std::chrono::milliseconds toastDuration)
    : QDialog(parent)
    , m_attachment(imageData)
    , m_files(files)
    , m_toastDuration(toastDuration)
    , m_saver(new UserFileSaver(this))
{
    showSavingCursor(this, *m_saver);
    setWindowTitle(label);
    setMinimumSize(600, 500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolbar(label));
    // Stretch 1 gives the stage every pixel of height the toolbar does not take.
    layout->addWidget(buildStage(), 1);
}

QWidget *FullImageView::buildToolbar(const QString &label)
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    auto *close = new QPushButton(QStringLiteral("Fermer"), bar);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    auto *title = new QLabel(label, bar);
    title->setObjectName(QStringLiteral("titleLabel"));
    // Plain text, so a label holding markup characters is shown exactly as typed.
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(Typography::font(TextStyle::Headline));
    row->addWidget(title, 1);
    // The Open button exists only for a PDF, since AttachmentFile::openInPreview writes and opens
    // nothing for an image.
    if (isPDF()) {
        auto *open = new QPushButton(QStringLiteral("Ouvrir"), bar);
        open->setIcon(IconProvider::icon(QStringLiteral("arrow.up.right.square"),
                                         palette().color(QPalette::ButtonText), toolbarSymbol));
        open->setObjectName(QStringLiteral("openButton"));
        connect(open, &QPushButton::clicked, this, &FullImageView::openInPreview);
        row->addWidget(open);
    }
    auto *exportButton = new QPushButton(QStringLiteral("Exporter"), bar);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setIcon(IconProvider::icon(QStringLiteral("square.and.arrow.up"),
                                             palette().color(QPalette::ButtonText), toolbarSymbol));
    connect(exportButton, &QPushButton::clicked, this, &FullImageView::exportFile);
    row->addWidget(exportButton);
    return bar;
}

QWidget *FullImageView::buildStage()
{
    auto *stage = new QWidget(this);
    stage->setAutoFillBackground(true);
    QPalette palette = stage->palette();
    palette.setColor(QPalette::Window, Qt::black);
    stage->setPalette(palette);
    auto *layout = new QVBoxLayout(stage);
    layout->setContentsMargins(0, 0, 0, 0);
    if (isPDF()) {
        // The PDF view starts its own background check from the bytes, so the dialog counts itself
        // loaded at once even though the pages arrive later.
        m_content = new PDFPreviewView(m_attachment.bytes(), stage);
        layout->addWidget(m_content);
        m_loaded = true;
    } else {
        // The background task gets its own copy of the bytes and no pointer to the dialog. Only
        // the completion, handed `this` as its context, touches widgets.
        const QByteArray bytes = m_attachment.bytes();
        runInBackground<QImage>(
            outsideFilePool(), this, [bytes] { return AttachmentFile(bytes).image(); },
            [this, layout](const QImage &image) { showImage(layout, image); });
    }
    // The toast is made after the decode has started, so a viewer added later by showImage can end
    // up above it; showImage raises the toast again for that reason.
    m_toast = Toast::atBottomOf(stage, QStringLiteral("checkmark.circle.fill"),
                                Theme::instance().standard(QStringLiteral("green")),
                                QString::fromUtf8("Fichier exporté"));
    m_toast->setObjectName(QStringLiteral("saveSuccessToast"));
    return stage;
}

void FullImageView::showImage(QVBoxLayout *layout, const QImage &image)
{
    if (!image.isNull()) {
        m_content = new FittedImageView(image, layout->parentWidget());
        layout->addWidget(m_content);
        m_content->show();
        // Without this raise, the viewer added after the toast would cover it.
        if (m_toast)
            m_toast->raise();
    }
    // Set even for a null image, which leaves the stage black with no viewer, so anything waiting
    // on contentLoaded is not left waiting.
    m_loaded = true;
    emit contentLoaded();
}

void FullImageView::openInPreview()
{
    // Only a failure reaches the user, as an alert; a default application that took the file shows
    // nothing here.
    m_attachment.openInPreview(m_files.opener, PrivateTempFolder::application().path(), this,
                               [this](const Result<> &opened) {
                                   if (!opened)
                                       openNotOpenedAlert(this, opened.error().description);
                               });
}

void FullImageView::exportFile()
{
    m_attachment.exportFile(m_files.savePanel, this, *m_saver, [this](const Result<> &exported) {
        if (!exported) {
            // A refused write shows its French description and returns without the toast.
            openFailureAlert(this, QStringLiteral("Enregistrement impossible"), exported.error().description);
            return;
        }
        setShowingSaveSuccess(true);
        // Each export schedules its own reset; the first one due hides the toast.
        QTimer::singleShot(m_toastDuration, this, [this] { setShowingSaveSuccess(false); });
    });
}

void FullImageView::setShowingSaveSuccess(bool showing)
{
    // With 2000 ms and two exports 1.5 s apart, the second true is skipped here, and the first
    // timer, due at 2 s, hides the toast only 0.5 s after the second success.
    if (showing == m_showingSaveSuccess)
        return;
    m_showingSaveSuccess = showing;
    m_toast->setShown(showing);
}

} // namespace kestrova
