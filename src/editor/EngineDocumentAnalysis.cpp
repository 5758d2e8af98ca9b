#include "editor/EngineDocumentAnalysis.h"

#include "analysis/DocumentTextReader.h"
#include "analysis/OCRService.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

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
    const OCRService &parser = m_parser;
    // Not QFuture::then(context, …): Qt 6.4 touches a context destroyed meanwhile. The result
    // goes through the application object instead, and the context is checked there.
    QThreadPool::globalInstance()->start(
        [&parser, text, receiver = QPointer<QObject>(context), done = std::move(done)] {
            ParsedWarrantyInfo info = parser.parseWarrantyInfo(text);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [receiver, done, info = std::move(info)] {
                    if (receiver)
                        done(info);
                },
                Qt::QueuedConnection);
        });
}

} // namespace kestrova
