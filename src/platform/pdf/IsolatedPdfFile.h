#pragma once

#include "platform/ocr/PdfFile.h"

#include <QStringList>

namespace kestrova {

class PdfWorker;

// A PDF whose text was read by the worker; its pages are drawn by the worker on demand.
class IsolatedPdfFile final : public PdfFile {
public:
    IsolatedPdfFile(const PdfWorker &worker, QByteArray bytes, int pageCount, QStringList texts);

    int pageCount() const override { return m_pageCount; }
    QString pageText(int page) const override;
    // Once a page has exceeded the worker's limits, no other page is tried: a hostile document
    // costs one deadline, not one per page.
    QImage renderPage(int page, qreal scale) const override;

private:
    const PdfWorker &m_worker;
    QByteArray m_bytes;
    int m_pageCount;
    QStringList m_texts;
    mutable bool m_exceeded = false;
};

} // namespace kestrova
