#pragma once

#include "platform/ocr/PdfOpener.h"

namespace kestrova {

class PdfWorker;

// Opens PDFs in the worker process: the text is read there when the document is opened, each
// page is drawn there when asked for. A document that exceeds the worker's limits does not open.
class IsolatedPdfOpener final : public PdfOpener {
public:
    // `textPages`: the text of this many first pages is read; later pages give no text.
    IsolatedPdfOpener(const PdfWorker &worker, int textPages);

    std::unique_ptr<PdfFile> open(const QByteArray &bytes) const override;

private:
    const PdfWorker &m_worker;
    int m_textPages;
};

} // namespace kestrova
