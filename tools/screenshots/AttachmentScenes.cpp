// Attachments: thumbnails of a PDF receipt, a photo and unreadable bytes, and the full-size sheet.
#include "Scene.h"

#include "../../tests/support/HostilePdfs.h"

#include "attachments/FullImageView.h"
#include "attachments/PDFPreviewView.h"
#include "attachments/PdfPagesView.h"
#include "attachments/PhotoThumbnail.h"
#include "platform/camera/FakeCameraBackend.h"
#include "platform/files/DesktopFiles.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>

namespace kestrova::screenshots {

namespace {

// Nothing is opened or written while rendering.
class NoOpener final : public DefaultAppOpener {
public:
    // Drops the request and never calls the done callback, so no outside program is started while
    // a scene renders.
    void openFile(const QString &, QObject *, UrlOpener::Done) override {}
};

// Answers every save prompt at once with a path in the system's temporary directory, so a proposed
// "ticket.pdf" becomes kestrova-screenshot-ticket.pdf there, and the export scene writes a real
// file without a dialog.
class FixedSavePanel final : public SavePanel {
public:
    std::optional<QString> chooseDestination(QWidget *, const QString &proposedName,
                                             const QStringList &) override
    {
        return QDir::temp().filePath(QStringLiteral("kestrova-screenshot-") + proposedName);
    }
};

// One instance is shared by every scene and built on first use. The opener and panel are declared
// first, so they are constructed before, and destroyed after, the DesktopFiles built from them.
DesktopFiles &quietDesktop()
{
    static NoOpener opener;
    static FixedSavePanel panel;
    static DesktopFiles files{opener, panel};
    return files;
}

// A one-page A4 PDF receipt drawn into memory: the bold title, then the body lines below it.
QByteArray invoicePdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch one drawing unit is one point, so the coordinates below are page points.
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(60, 80, QStringLiteral("FACTURE n° 2025-0312"));
    font.setPixelSize(12);
    font.setBold(false);
    painter.setFont(font);
    const QStringList lines = {QStringLiteral("Boulanger — 12 rue du Commerce, 75015 Paris"),
                               QString(),
                               QStringLiteral("Date : 12/03/2025"),
                               QString(),
                               QStringLiteral("Lave-linge Bosch WAN28209FF        449,99 €"),
                               QStringLiteral("Garantie constructeur 2 ans"),
                               QString(),
                               QStringLiteral("Total TTC                          449,99 €")};
    // Body lines start at 130 and step 20 down the page. The empty strings leave blank rows, so
    // the eight entries sit at 130 through 270.
    int y = 130;
    for (const QString &line : lines) {
        painter.drawText(60, y, line);
        y += 20;
    }
    // Ends the painting so the writer has completed the document before the buffer's bytes are
    // returned.
    painter.end();
    return buffer.data();
}

// A frame painted by the fake camera at 1280 by 960 and saved as a JPEG at quality 85, so the
// thumbnail decodes a real photo format.
QByteArray receiptPhoto()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FakeCameraBackend::paintFrame(QSize(1280, 960), 20).save(&buffer, "JPEG", 85);
    return buffer.data();
}

// Pictures and PDFs are read off the interface thread: the scene waits for them.
void waitUntil(const std::function<bool()> &ready)
{
    // Pumps events in slices of up to 20 ms until the condition holds or 15 seconds have passed.
    // On timeout it returns with no sign, and the scene grabs whatever is shown.
    QElapsedTimer waited;
    waited.start();
    while (!ready() && waited.elapsed() < 15'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Opens the full-size viewer on the bytes and returns its image once loaded. With exported, the
// export button is pressed first and the confirmation is given 400 ms to settle.
QImage fullImage(const SceneContext &context, const QByteArray &bytes, const QString &label, bool exported)
{
    context.setScheme(ColorScheme::light);
    FullImageView view(bytes, label, quietDesktop());
    view.resize(700, 560);
    waitUntil([&] {
        const auto *pdf = qobject_cast<PDFPreviewView *>(view.content());
        // Content that is not a PDF preview passes the second test, so photos wait only for
        // loading.
        return view.isContentLoaded() && (!pdf || !pdf->isChecking());
    });
    // This first grab's image is discarded: it puts the view on screen, which the page drawing
    // waited on below needs.
    context.grab(view, QSize(700, 560));
    // The viewer draws its pages on another thread once shown.
    waitUntil([&] {
        const auto *pdf = qobject_cast<PDFPreviewView *>(view.content());
        // A PDF preview with no document, such as a file that could not be opened, is not waited
        // on, so it does not hold the scene for the full 15 seconds.
        return !pdf || !pdf->hasDocument() || pdf->pagesView()->isDrawn();
    });
    if (exported) {
        view.findChild<QPushButton *>(QStringLiteral("exportButton"))->click();
        // Let the confirmation finish rising into place.
        QElapsedTimer rising;
        rising.start();
        // Runs the event loop for a fixed 400 ms instead of waiting on a condition.
        while (rising.elapsed() < 400)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return context.grab(view, QSize(700, 560));
}

} // namespace

// Three thumbnails side by side: the PDF receipt, the photo, and bytes that are neither, to show
// how a thumbnail renders what it cannot decode.
KESTROVA_SCENE(attachment_thumbnails)
{
    context.setScheme(ColorScheme::light);
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(new PhotoThumbnail(invoicePdf(), QStringLiteral("Ticket"),
                                         QStringLiteral("doc.text.fill"), quietDesktop()));
    layout->addWidget(new PhotoThumbnail(receiptPhoto(), QStringLiteral("Produit"),
                                         QStringLiteral("photo.fill"), quietDesktop()));
    layout->addWidget(new PhotoThumbnail(QByteArray("unreadable"), QStringLiteral("Produit"),
                                         QStringLiteral("photo.fill"), quietDesktop()));
    layout->addStretch();
    // Collected after the layout has reparented the three thumbnails into row, so the wait below
    // covers each of them.
    const QList<PhotoThumbnail *> thumbnails = row.findChildren<PhotoThumbnail *>();
    waitUntil([&] {
        return std::all_of(thumbnails.begin(), thumbnails.end(), [](auto *t) { return t->isLoaded(); });
    });
    return context.grab(row, QSize(420, 180));
}

KESTROVA_SCENE(attachment_viewer_pdf)
{
    return fullImage(context, invoicePdf(), QStringLiteral("Ticket de caisse"), false);
}

// Tab reaches the pages, which ring themselves.
KESTROVA_SCENE(attachment_viewer_pdf_focus)
{
    context.setScheme(ColorScheme::light);
    // Built directly rather than through fullImage, so focus can be moved between the first grab
    // and the last.
    FullImageView view(invoicePdf(), QStringLiteral("Ticket de caisse"), quietDesktop());
    auto *pdf = qobject_cast<PDFPreviewView *>(view.content());
    waitUntil([&] { return !pdf->isChecking(); });
    context.grab(view, QSize(700, 560));
    view.activateWindow();
    view.findChild<QPushButton *>(QStringLiteral("exportButton"))->setFocus(Qt::TabFocusReason);
    // Starting from the export button, up to five Tab presses are sent to whichever widget has
    // focus. The loop stops as soon as focus lands inside the PDF preview.
    for (int tab = 0; tab < 5 && !pdf->isAncestorOf(QApplication::focusWidget()); ++tab) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    // Pages are drawn only once the view is shown, so this wait comes after the first grab.
    waitUntil([&] { return pdf->pagesView()->isDrawn(); });
    return context.grab(view, QSize(700, 560));
}

KESTROVA_SCENE(attachment_viewer_unreadable_pdf)
{
    // A sample PDF from the test suite, built with nested forms, shown in the full-size viewer.
    return fullImage(context, samples::nestedFormPdf(), QStringLiteral("Ticket de caisse"), false);
}

KESTROVA_SCENE(attachment_viewer_photo_exported)
{
    // The photo viewer after its export button is pressed, with the file going to the save panel's
    // temporary path.
    return fullImage(context, receiptPhoto(), QStringLiteral("Photo du produit"), true);
}

} // namespace kestrova::screenshots
