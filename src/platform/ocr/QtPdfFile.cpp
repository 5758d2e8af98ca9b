#include "platform/ocr/QtPdfFile.h"

#include <QPainter>
#include <QPdfSelection>

#include <cmath>

namespace kestrova {

namespace {

// QPainter and PDFium both work with coordinates below this.
constexpr int maxSide = 32767;

int clampedSide(double length)
{
    return int(std::clamp(std::floor(length), 1.0, double(maxSide)));
}

} // namespace

std::unique_ptr<QtPdfFile> QtPdfFile::open(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    std::unique_ptr<QtPdfFile> file(new QtPdfFile);
    file->m_buffer.setData(bytes);
    if (!file->m_buffer.open(QIODevice::ReadOnly))
        return nullptr;
    file->m_document = std::make_unique<QPdfDocument>();
    // A random-access buffer with all its bytes loads synchronously.
    file->m_document->load(&file->m_buffer);
    // QtPdf reports a document without pages as an error with no error code; it did open.
    if (file->m_document->error() != QPdfDocument::Error::None)
        return nullptr;
    if (file->m_document->status() != QPdfDocument::Status::Ready && file->m_document->pageCount() != 0)
        return nullptr;
    return file;
}

int QtPdfFile::pageCount() const
{
    return m_document->pageCount();
}

QString QtPdfFile::pageText(int page) const
{
    QString text = m_document->getAllText(page).text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::optional<QSize> QtPdfFile::renderSize(QSizeF points, qreal scale)
{
    double width = points.width() * scale;
    double height = points.height() * scale;
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 1)
        return std::nullopt;
    const double pixels = width * height;
    if (pixels > double(maxRenderPixels)) {
        const double factor = std::sqrt(double(maxRenderPixels) / pixels);
        width *= factor;
        height *= factor;
    }
    return QSize(clampedSide(width), clampedSide(height));
}

QImage QtPdfFile::renderPage(int page, qreal scale) const
{
    const std::optional<QSize> size = renderSize(m_document->pagePointSize(page), scale);
    if (!size)
        return {};
    const QImage drawn = m_document->render(page, *size);
    if (drawn.isNull())
        return {};
    // QtPdf leaves the background transparent; recognition wants ink on white.
    QImage onWhite(drawn.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter painter(&onWhite);
    painter.drawImage(0, 0, drawn);
    painter.end();
    return onWhite;
}

} // namespace kestrova
