#pragma once

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QSizeF>

#include <memory>

class QPdfDocument;

namespace kestrova {

// A PDF document opened for the PDF view, away from the interface thread: opening a document of
// a hundred thousand pages, or drawing one page, takes its time. Shared between the view and the
// drawing under way, which may outlive the view; usable from any thread, one call at a time.
class PdfPageSource {
public:
    // Opens `bytes` and reads the size of its first `maxPages` pages; later pages are not shown.
    // None when the bytes do not open as a PDF.
    static std::shared_ptr<PdfPageSource> open(const QByteArray &bytes, int maxPages);
    ~PdfPageSource();

    PdfPageSource(const PdfPageSource &) = delete;
    PdfPageSource &operator=(const PdfPageSource &) = delete;

    // The pages shown, in points.
    const QList<QSizeF> &pageSizes() const { return m_pageSizes; }

    // `rows` rows from row `top` of page `page` drawn `width` pixels wide, on white; null when
    // the page does not draw.
    QImage drawStrip(int page, int width, int top, int rows) const;

private:
    PdfPageSource() = default;

    // QtPdf reads the document's bytes from the buffer while it is open.
    mutable QMutex m_mutex;
    QBuffer m_buffer;
    std::unique_ptr<QPdfDocument> m_document;
    QList<QSizeF> m_pageSizes;
};

} // namespace kestrova
