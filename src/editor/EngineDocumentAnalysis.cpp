#include "editor/EngineDocumentAnalysis.h"

#include "analysis/DocumentTextReader.h"
#include "analysis/OCRService.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace kestrova {

EngineDocumentAnalysis::EngineDocumentAnalysis(DocumentTextReader &reader, const OCRService &parser)
    : m_reader(reader), m_parser(parser)
{
}

void EngineDocumentAnalysis::extractPDFText(const QByteArray &pdf, QObject *context,
                                            std::function<void(TextOutcome)> done)
{
    m_reader.extractPDFText(pdf, context, std::move(done));
}

void EngineDocumentAnalysis::recognizeImage(const QByteArray &image, QObject *context,
                                            std::function<void(TextOutcome)> done)
{
    m_reader.recognizeText(image, context, std::move(done));
}

void EngineDocumentAnalysis::parse(const QString &text, QObject *context,
                                   std::function<void(ParsedWarrantyInfo)> done)
{
    const OCRService &parser = m_parser;
    // The continuation runs on the context's thread, and is dropped once the context is gone.
    QtConcurrent::run([&parser, text] { return parser.parseWarrantyInfo(text); })
        .then(context, [done = std::move(done)](const ParsedWarrantyInfo &info) { done(info); });
}

} // namespace kestrova
