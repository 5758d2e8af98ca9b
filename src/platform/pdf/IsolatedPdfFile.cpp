/*
 * Keeps a PDF's bytes and the page texts the worker read when it opened. Each page drawn sends the
 * whole document to the worker again, and after one failed draw no page is sent again.
 */
#include "platform/pdf/IsolatedPdfFile.h"

#include "platform/pdf/PdfWorker.h"

namespace kestrova {

IsolatedPdfFile::IsolatedPdfFile(const PdfWorker &worker, QByteArray bytes, int pageCount, QStringList texts)
    : m_worker(worker)
    , m_bytes(std::move(bytes))
    , m_pageCount(pageCount)
    , m_texts(std::move(texts))
{
}

QString IsolatedPdfFile::pageText(int page) const
{
    // value() gives an empty string for a page beyond the texts read, such as one past the
    // opener's textPages.
    return m_texts.value(page);
}

QImage IsolatedPdfFile::renderPage(int page, qreal scale) const
{
    if (m_exceeded || page < 0 || page >= m_pageCount)
        return {};
    PdfWorkerRequest request;
    request.task = PdfWorkerRequest::Task::render;
    request.page = page;
    request.scale = scale;
    request.pdf = m_bytes;
    const PdfWorker::Outcome outcome = m_worker.run(request);
    // A worker that could not start sets the flag too, so either failure ends all later drawing.
    if (!outcome || !outcome->opened) {
        m_exceeded = true;
        return {};
    }
    return outcome->image;
}

} // namespace kestrova
