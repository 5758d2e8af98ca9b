/*
 * Wraps an attachment's raw bytes and serves them four ways: as a decoded image, as a first-page
 * PDF thumbnail, as a temporary copy opened in the default app, or as a file written where the
 * save panel says. The PDF signature check decides each path: the thumbnail source, the proposed
 * name, the filters, and whether a preview is offered.
 */
#include "detail/AttachmentFile.h"

#include "core/PdfSignature.h"
#include "platform/files/DefaultAppOpener.h"
#include "platform/files/SavePanel.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPdfDocument>
#include <QSaveFile>
#include <QUuid>

#include <iostream>

namespace kestrova {

namespace {

void printDiagnostic(const char *prefix, const QString &description)
{
    std::cout << prefix << description.toStdString() << std::endl;
}

} // namespace

AttachmentFile::AttachmentFile(QByteArray bytes) : m_bytes(std::move(bytes)) {}

bool AttachmentFile::isPDF() const
{
    return hasPdfSignature(m_bytes);
}

// Decodes straight from memory; the image is null when the bytes are not a readable picture.
QImage AttachmentFile::image() const
{
    QBuffer buffer;
    buffer.setData(m_bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Phone photos carry their orientation in EXIF; the reader's allocation limit refuses huge bitmaps.
    reader.setAutoTransform(true);
    return reader.read();
}

QImage AttachmentFile::firstPdfPage() const
{
    QBuffer buffer;
    buffer.setData(m_bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return {};
    const QSizeF page = document.pagePointSize(0);
    if (page.isEmpty())
        return {};
    // Fits the first page into a square of thumbnailPoints, keeping its shape: a 595×842 page
    // bound to 300 becomes 212×300.
    const QSize size = page.scaled(thumbnailPoints, thumbnailPoints, Qt::KeepAspectRatio).toSize();
    if (size.isEmpty())
        return {};
    return document.render(0, size);
}

QImage AttachmentFile::thumbnailImage() const
{
    // A PDF that fails to render falls back to decoding the bytes as an image.
    if (isPDF()) {
        const QImage page = firstPdfPage();
        if (!page.isNull())
            return page;
    }
    return image();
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

std::optional<QString> AttachmentFile::openInPreview(DefaultAppOpener &opener, const QString &tempDir) const
{
    // Only PDFs are previewed; for anything else no file is written and no app is opened.
    if (!isPDF())
        return std::nullopt;
    // A fresh random name on each call, so each preview gets its own file.
    const QString name = QStringLiteral("kestrova-preview-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".pdf");
    const QString path = QDir(tempDir).filePath(name);
    QFile file(path);
    // NewOnly: never write through a file or link that someone placed under this name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(m_bytes) != m_bytes.size()) {
        printDiagnostic("Preview open error: ", file.errorString());
        file.close();
        return std::nullopt;
    }
    file.close();
    opener.openFile(path);
    return path;
}

AttachmentFile::ExportResult AttachmentFile::exportFile(SavePanel &panel, QWidget *parent) const
{
    const std::optional<QString> destination =
        panel.chooseDestination(parent, proposedExportName(), exportNameFilters());
    // An empty path counts as a cancel, so nothing is written and no error is printed.
    if (!destination || destination->isEmpty())
        return ExportResult::cancelled;
    // QSaveFile leaves an existing file untouched when the write fails half way.
    QSaveFile file(*destination);
    // A failed open, a short write or a failed commit each report failed; only the commit puts the
    // new bytes in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size() || !file.commit()) {
        printDiagnostic("Export error: ", file.errorString());
        return ExportResult::failed;
    }
    return ExportResult::exported;
}

} // namespace kestrova
