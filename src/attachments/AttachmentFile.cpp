#include "attachments/AttachmentFile.h"

#include "core/PdfSignature.h"
#include "platform/Diagnostics.h"
#include "platform/files/DefaultAppOpener.h"
#include "platform/files/SavePanel.h"
#include "platform/ocr/ImageFileDecoder.h"
#include "platform/pdf/PdfWorker.h"

#include <QDir>
#include <QUuid>

namespace kestrova {

namespace {

void printDiagnostic(const char *prefix, const QString &description)
{
    diagnostic(QString::fromLatin1(prefix) + description);
}

} // namespace

AttachmentFile::AttachmentFile(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

bool AttachmentFile::isPDF() const
{
    return hasPdfSignature(m_bytes);
}

QImage AttachmentFile::image() const
{
    // The shared decoder reads HEIC too, applies the EXIF orientation and refuses huge pictures.
    return ImageFileDecoder().decode(m_bytes).value_or(QImage());
}

QImage AttachmentFile::firstPdfPage() const
{
    // Drawn by the worker process: a hostile document costs its limits there, not our memory.
    PdfWorkerRequest request;
    request.task = PdfWorkerRequest::Task::thumbnail;
    request.side = thumbnailPoints;
    request.pdf = m_bytes;
    const PdfWorker::Outcome outcome = PdfWorker::standard().run(request);
    return outcome ? outcome->image : QImage();
}

QImage AttachmentFile::thumbnailImage() const
{
    // Never handed to the image readers: Qt's PDF image plugin would draw it here.
    if (isPDF())
        return firstPdfPage();
    // A long receipt shows its top, where the store's name is, as sharp as an ordinary photo:
    // the whole strip within a square box is a few pixels wide, a grey smear once framed.
    constexpr int kLongest = 10;
    const int side = 2 * thumbnailPoints;
    const QImage picture =
        ImageFileDecoder().decodeWithin(m_bytes, QSize(side, kLongest * side)).value_or(QImage());
    if (picture.height() > 2 * picture.width())
        return picture.copy(0, 0, picture.width(), picture.width());
    return picture.height() > side ? picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                   : picture;
}

QString AttachmentFile::proposedExportName() const
{
    return isPDF() ? QStringLiteral("facture.pdf") : QStringLiteral("ticket.jpg");
}

QStringList AttachmentFile::exportNameFilters() const
{
    if (isPDF())
        return {QStringLiteral("PDF (*.pdf)")};
    return {QStringLiteral("JPEG (*.jpg *.jpeg)"), QStringLiteral("PNG (*.png)")};
}

std::optional<QString> AttachmentFile::openInPreview(DefaultAppOpener &opener, const QString &tempDir,
                                                     QObject *context, UrlOpener::Done opened) const
{
    if (!isPDF())
        return std::nullopt;
    const QString name = QStringLiteral("kestrova-preview-") +
                         QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                         QStringLiteral(".pdf");
    const QString path = QDir(tempDir).filePath(name);
    if (tempDir.isEmpty()) {
        printDiagnostic("Preview open error: ", QStringLiteral("no private folder"));
        return std::nullopt;
    }
    if (const Result<> written = writePrivateFile(path, m_bytes); !written) {
        printDiagnostic("Preview open error: ", written.error().description);
        return std::nullopt;
    }
    opener.openFile(
        path, context, opened ? std::move(opened) : [](const Result<> &) {});
    return path;
}

bool AttachmentFile::exportFile(SavePanel &panel, QWidget *parent, UserFileSaver &saver,
                                UserFileSaver::Done done) const
{
    const std::optional<QString> destination =
        panel.chooseDestination(parent, proposedExportName(), exportNameFilters());
    if (!destination || destination->isEmpty())
        return false;
    saver.save(*destination, m_bytes, [done = std::move(done)](const Result<> &written) {
        // The description spans lines; the diagnostic is one.
        if (!written)
            printDiagnostic("Export error: ", written.error().description.simplified());
        done(written);
    });
    return true;
}

} // namespace kestrova
