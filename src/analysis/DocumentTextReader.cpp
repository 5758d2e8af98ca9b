#include "analysis/DocumentTextReader.h"

#include "platform/BackgroundWork.h"
#include "platform/Diagnostics.h"
#include "platform/ocr/ImageFileDecoder.h"
#include "platform/ocr/TesseractRecognizer.h"
#include "platform/pdf/IsolatedPdfOpener.h"
#include "platform/pdf/PdfWorker.h"

#include <QtConcurrent/QtConcurrentRun>

#include <vector>

namespace kestrova {

namespace {

// The engine's lines without blank ones, joined without a final line break.
QString joinedLines(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty())
            kept.append(line);
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace

DocumentTextReader::DocumentTextReader(Engines engines)
    : m_engines(std::move(engines))
    , m_recognizers(m_engines.recognizers, maxConcurrentRecognitions)
{
    m_pagePool.setMaxThreadCount(maxConcurrentRecognitions);
    m_documentPool.setMaxThreadCount(maxConcurrentRecognitions);
}

DocumentTextReader::~DocumentTextReader()
{
    m_stop.request_stop();
    // Documents not begun are dropped; nobody waits for their results. Pages are not: a
    // document being read waits for its pages, which give up at once.
    m_documentPool.clear();
    waitForDone();
}

void DocumentTextReader::waitForDone()
{
    m_documentPool.waitForDone();
    m_pagePool.waitForDone();
}

DocumentTextReader::Engines DocumentTextReader::standardEngines()
{
    return {
        std::make_shared<ImageFileDecoder>(),
        // Outside PDFs are read in a worker process that is stopped at its limits.
        std::make_shared<IsolatedPdfOpener>(PdfWorker::standard(), maxTextPages),
        [] { return std::make_unique<TesseractRecognizer>(); },
    };
}

void DocumentTextReader::recognizeText(const QByteArray &imageBytes, QObject *receiver, Callback callback)
{
    run([this, imageBytes] { return readImage(imageBytes); }, receiver, std::move(callback));
}

void DocumentTextReader::extractPDFText(const QByteArray &pdfBytes, QObject *receiver, Callback callback)
{
    run([this, pdfBytes] { return readPDF(pdfBytes); }, receiver, std::move(callback));
}

void DocumentTextReader::run(std::function<DocumentText()> work, QObject *receiver, Callback callback)
{
    runInBackground<DocumentText>(&m_documentPool, receiver, std::move(work), std::move(callback));
}

DocumentText DocumentTextReader::readImage(const QByteArray &imageBytes)
{
    // Taken before decoding, so that a new engine loads its language data meanwhile.
    RecognizerPool::Lease recognizer = m_recognizers.lease();
    const std::optional<QImage> image = m_engines.images->decode(imageBytes);
    if (!image)
        return OCRError::invalidImage;
    return recognizedText(recognizer.engine().recognize(*image, m_stop.get_token()));
}

DocumentText DocumentTextReader::recognized(const QImage &image)
{
    return recognizedText(m_recognizers.recognize(image, m_stop.get_token()));
}

DocumentText DocumentTextReader::recognizedText(const Result<QStringList> &lines) const
{
    if (!lines) {
        // A recognition stopped because the reader goes is no fault to report.
        if (!m_stop.stop_requested())
            warning(QStringLiteral("Text recognition failed: ") + lines.error().description);
        return OCRError::ocrFailed;
    }
    return joinedLines(*lines);
}

DocumentText DocumentTextReader::readPDF(const QByteArray &pdfBytes)
{
    const std::unique_ptr<PdfFile> file = m_engines.pdfs->open(pdfBytes);
    if (!file)
        return OCRError::invalidPDF;
    QString text;
    const int pages = qMin(file->pageCount(), maxTextPages);
    for (int page = 0; page < pages; ++page) {
        const QString pageText = file->pageText(page);
        if (!pageText.isEmpty())
            text += pageText + QLatin1Char('\n');
    }
    if (!text.trimmed().isEmpty())
        return text;
    return recognizePages(*file);
}

DocumentText DocumentTextReader::recognizePages(const PdfFile &file)
{
    // Drawn one after the other here, recognised in parallel as soon as each is drawn.
    std::vector<QFuture<DocumentText>> pages;
    const int count = qMin(file.pageCount(), maxRecognizedPages);
    for (int page = 0; page < count && !m_stop.stop_requested(); ++page) {
        const QImage drawn = file.renderPage(page, pageScale);
        if (drawn.isNull())
            continue;
        // Grey is all recognition needs, and a quarter of the memory while pages wait.
        const QImage gray = drawn.convertToFormat(QImage::Format_Grayscale8);
        pages.push_back(QtConcurrent::run(&m_pagePool, [this, gray] { return recognized(gray); }));
    }
    // Pages that exist but none of which can be drawn: the document is not readable.
    if (count > 0 && pages.empty())
        return OCRError::invalidPDF;
    // Joined in page order, whatever order the recognitions finish in.
    QString text;
    for (QFuture<DocumentText> &page : pages) {
        if (const DocumentText pageText = page.result())
            text += *pageText + QLatin1Char('\n');
    }
    return text;
}

} // namespace kestrova
