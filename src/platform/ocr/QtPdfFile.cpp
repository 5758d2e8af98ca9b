#include "platform/ocr/QtPdfFile.h"

#include "platform/ocr/QuantityColumn.h"

#include <QPainter>
#include <QPdfSelection>
#include <QRegularExpression>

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
    QString text = withQuantityColumnsApart(page, m_document->getAllText(page).text());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString QtPdfFile::withQuantityColumnsApart(int page, QString text) const
{
    // The text's positions are the page's character indices until its line ends are changed.
    static const QRegularExpression gluedQuantity(QStringLiteral("(?<![\\w,.])\\d{1,2}( )\\d{3}[,.]\\d{2}"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    QList<qsizetype> spaces;
    auto it = gluedQuantity.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        const qsizetype space = match.capturedStart(1);
        const QRectF quantity = m_document->getSelectionAtIndex(page, int(space - 1), 1).boundingRectangle();
        const QRectF price = m_document->getSelectionAtIndex(page, int(space + 1), 1).boundingRectangle();
        const double height = std::max(quantity.height(), price.height());
        if (!quantity.isEmpty() && !price.isEmpty() &&
            QuantityColumn::standsApart(price.left() - quantity.right(), height))
            spaces.append(space);
    }
    // Two spaces keep a quantity in its own column apart from the price beside it.
    for (auto space = spaces.crbegin(); space != spaces.crend(); ++space)
        text.insert(*space, QLatin1Char(' '));
    return text;
}

std::optional<QSize> QtPdfFile::renderSize(QSizeF points, qreal scale)
{
    double width = points.width() * scale;
    double height = points.height() * scale;
    // A page smaller than a pixel at this scale is still a page: it is drawn one pixel wide.
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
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
    // Recognition wants ink on white.
    return onWhite(m_document->render(page, *size));
}

QImage QtPdfFile::onWhite(const QImage &drawn)
{
    if (drawn.isNull())
        return {};
    QImage paper(drawn.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, drawn);
    painter.end();
    return paper;
}

} // namespace kestrova
