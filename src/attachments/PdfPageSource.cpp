#include "attachments/PdfPageSource.h"

#include "platform/ocr/QtPdfFile.h"

#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>

#include <climits>
#include <cmath>

namespace kestrova {

std::shared_ptr<PdfPageSource> PdfPageSource::open(const QByteArray &bytes, int maxPages)
{
    std::shared_ptr<PdfPageSource> source(new PdfPageSource);
    source->m_buffer.setData(bytes);
    if (bytes.isEmpty() || !source->m_buffer.open(QIODevice::ReadOnly))
        return nullptr;
    source->m_document = std::make_unique<QPdfDocument>();
    // A random-access buffer holding every byte loads at once.
    source->m_document->load(&source->m_buffer);
    if (source->m_document->status() != QPdfDocument::Status::Ready)
        return nullptr;
    const int count = std::min(source->m_document->pageCount(), maxPages);
    source->m_pageSizes.reserve(count);
    for (int page = 0; page < count; ++page)
        source->m_pageSizes.append(source->m_document->pagePointSize(page));
    // Used and destroyed from whichever thread holds it last; it takes no events.
    source->m_document->moveToThread(nullptr);
    source->m_buffer.moveToThread(nullptr);
    return source;
}

PdfPageSource::~PdfPageSource()
{
    // Closed while the bytes it reads are still there.
    m_document.reset();
}

QImage PdfPageSource::drawStrip(int page, int width, int top, int rows) const
{
    const QMutexLocker lock(&m_mutex);
    if (page < 0 || page >= m_pageSizes.size() || width < 1 || rows < 1)
        return {};
    const QSizeF points = m_pageSizes.at(page);
    const double height = std::round(width * points.height() / points.width());
    if (!std::isfinite(height) || height < 1 || height > INT_MAX)
        return {};
    QPdfDocumentRenderOptions options;
    options.setScaledSize(QSize(width, int(height)));
    // QtPdf scales the clip to the image by the clip's right and bottom edges, one pixel
    // inside it: one more row and column keep the page's scale exact however far down.
    options.setScaledClipRect(QRect(0, top, width + 1, rows + 1));
    return QtPdfFile::onWhite(m_document->render(page, QSize(width, rows), options));
}

} // namespace kestrova
