/*
 * Asks the worker once for the text of the first pages. An empty array is never sent, and a failed
 * reply or a document that did not open gives no file.
 */
#include "platform/pdf/IsolatedPdfOpener.h"

#include "platform/pdf/IsolatedPdfFile.h"
#include "platform/pdf/PdfWorker.h"

namespace kestrova {

IsolatedPdfOpener::IsolatedPdfOpener(const PdfWorker &worker, int textPages)
    : m_worker(worker)
    , m_textPages(textPages)
{
}

std::unique_ptr<PdfFile> IsolatedPdfOpener::open(const QByteArray &bytes) const
{
    if (bytes.isEmpty())
        return nullptr;
    PdfWorkerRequest request;
    request.task = PdfWorkerRequest::Task::text;
    request.pages = m_textPages;
    request.pdf = bytes;
    PdfWorker::Outcome outcome = m_worker.run(request);
    if (!outcome || !outcome->opened)
        return nullptr;
    // The file keeps the bytes, because each page it draws sends them to the worker again.
    return std::make_unique<IsolatedPdfFile>(m_worker, bytes, outcome->pageCount, std::move(outcome->texts));
}

} // namespace kestrova
