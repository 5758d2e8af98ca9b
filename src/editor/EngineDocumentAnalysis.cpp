/*
 * Forwards PDF text extraction and image recognition straight to the reader. Parsing is run on
 * this object's own thread pool instead. Each result goes to `done`, with `context` passed along.
 */
#include "editor/EngineDocumentAnalysis.h"

#include "analysis/DocumentTextReader.h"
#include "analysis/OCRService.h"

namespace kestrova {

EngineDocumentAnalysis::EngineDocumentAnalysis(DocumentTextReader &reader, const OCRService &parser)
    : m_reader(reader)
    , m_parser(parser)
{
}

void EngineDocumentAnalysis::extractPDFText(const QByteArray &pdf, QObject *context,
                                            std::function<void(DocumentText)> done)
{
    m_reader.extractPDFText(pdf, context, std::move(done));
}

void EngineDocumentAnalysis::recognizeImage(const QByteArray &image, QObject *context,
                                            std::function<void(DocumentText)> done)
{
    m_reader.recognizeText(image, context, std::move(done));
}

void EngineDocumentAnalysis::parse(const QString &text, QObject *context,
                                   std::function<void(ParsedWarrantyInfo)> done)
{
    // The parser is captured by reference and the text by copy, so the job keeps its own text
    // whatever happens to the caller's.
    runInBackground<ParsedWarrantyInfo>(
        &m_parsing, context, [&parser = m_parser, text] { return parser.parseWarrantyInfo(text); },
        std::move(done));
}

} // namespace kestrova
