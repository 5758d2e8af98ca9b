#pragma once

#include "analysis/RecognizerPool.h"
#include "platform/ocr/ImageDecoder.h"
#include "platform/ocr/OCRError.h"
#include "platform/ocr/PdfOpener.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <stop_token>

namespace kestrova {

// Turns receipt images and PDFs into text, off the main thread, on threads of its own that it
// joins when it goes.
class DocumentTextReader {
public:
    using Callback = std::function<void(const DocumentText &)>;

    struct Engines {
        std::shared_ptr<const ImageDecoder> images;
        std::shared_ptr<const PdfOpener> pdfs;
        RecognizerPool::Factory recognizers;
    };

    // Image-only PDFs: this many first pages are recognised, drawn at this scale.
    static constexpr int maxRecognizedPages = 5;
    static constexpr qreal pageScale = 2.0;
    // A PDF's own text is read from this many first pages at most.
    static constexpr int maxTextPages = 200;
    static constexpr int maxConcurrentRecognitions = 2;

    explicit DocumentTextReader(Engines engines);
    // Drops the documents not yet begun, stops the recognitions under way and waits for them:
    // nothing is delivered after.
    ~DocumentTextReader();

    // Tesseract, the image decoders, and PDFs read in a worker process.
    static Engines standardEngines();

    // Return at once. The callback runs exactly once, later, on the receiver's thread, unless
    // the receiver is destroyed first, or the reader before the document was begun; then it
    // never runs. Call from the receiver's thread.
    void recognizeText(const QByteArray &imageBytes, QObject *receiver, Callback callback);
    void extractPDFText(const QByteArray &pdfBytes, QObject *receiver, Callback callback);

    // Blocks until no document is being read: whatever they deliver is then posted.
    void waitForDone();

    // The same work, on the calling thread (tools, and the workers above).
    DocumentText readImage(const QByteArray &imageBytes);
    DocumentText readPDF(const QByteArray &pdfBytes);

private:
    void run(std::function<DocumentText()> work, QObject *receiver, Callback callback);
    DocumentText recognized(const QImage &image);
    DocumentText recognizedText(const Result<QStringList> &lines) const;
    DocumentText recognizePages(const PdfFile &file);

    Engines m_engines;
    RecognizerPool m_recognizers;
    std::stop_source m_stop;
    // Pages of one PDF are recognised on their own pool, so that a document job waiting for
    // its pages never holds the threads those pages need.
    QThreadPool m_pagePool;
    QThreadPool m_documentPool;
};

} // namespace kestrova
