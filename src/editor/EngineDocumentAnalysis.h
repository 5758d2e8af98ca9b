#pragma once

#include "editor/DocumentAnalysis.h"
#include "platform/BackgroundWork.h"

namespace kestrova {

class DocumentTextReader;
class OCRService;

// The editor's document analysis on the real receipt engine: text from the reader's worker
// threads, and parsing on threads of its own, so a large or hostile document never blocks the
// sheet. Going, it waits for a parse under way, which the parser's input bounds keep short.
class EngineDocumentAnalysis final : public DocumentAnalysis {
public:
    EngineDocumentAnalysis(DocumentTextReader &reader, const OCRService &parser);

    void extractPDFText(const QByteArray &pdf, QObject *context,
                        std::function<void(DocumentText)> done) override;
    void recognizeImage(const QByteArray &image, QObject *context,
                        std::function<void(DocumentText)> done) override;
    void parse(const QString &text, QObject *context, std::function<void(ParsedWarrantyInfo)> done) override;

private:
    DocumentTextReader &m_reader;
    const OCRService &m_parser;
    // Last, so that it is joined before anything a parse uses goes.
    JoinedThreadPool m_parsing{2};
};

} // namespace kestrova
