// Text of receipts: our engine (kept loaded) against the tesseract command on the same
// picture, the text of a one-page PDF, and peak memory on a five-page scanned PDF.

#include "../tests/support/ReceiptSamples.h"
#include "analysis/DocumentTextReader.h"
#include "platform/ocr/ImageFileDecoder.h"
#include "platform/ocr/QtPdfFile.h"
#include "platform/ocr/QtPdfOpener.h"
#include "platform/ocr/TesseractRecognizer.h"

#include <QProcess>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace kestrova;

namespace {

constexpr qreal pointsTo300Dpi = 300.0 / 72.0;

DocumentTextReader &reader()
{
    static DocumentTextReader shared(
        DocumentTextReader::Engines{std::make_shared<ImageFileDecoder>(), std::make_shared<QtPdfOpener>(),
                                    [] { return std::make_unique<TesseractRecognizer>(); }});
    return shared;
}

// The invoice page scanned at 300 dpi, as PNG bytes.
const QByteArray &a4Receipt()
{
    static const QByteArray png = [] {
        const auto file = QtPdfFile::open(samples::invoicePdf());
        return samples::encoded(
            file->renderPage(0, pointsTo300Dpi).convertToFormat(QImage::Format_Grayscale8), "PNG");
    }();
    return png;
}

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Registered first, so the peak is not some other benchmark's.
void ImageOnlyPdfOfFivePages(benchmark::State &state)
{
    const QImage scan = QImage::fromData(a4Receipt());
    const QByteArray pdf = samples::imageOnlyPdf(scan, DocumentTextReader::maxRecognizedPages);
    for (auto _ : state) {
        const DocumentText text = reader().readPDF(pdf);
        benchmark::DoNotOptimize(text);
    }
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(ImageOnlyPdfOfFivePages)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void A4ReceiptOurEngine(benchmark::State &state)
{
    // The engine stays loaded between documents.
    benchmark::DoNotOptimize(reader().readImage(a4Receipt()));
    for (auto _ : state) {
        const DocumentText text = reader().readImage(a4Receipt());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(A4ReceiptOurEngine)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

void A4ReceiptTesseractCommand(benchmark::State &state)
{
    QTemporaryFile picture;
    picture.open();
    picture.write(a4Receipt());
    picture.flush();
    // Argument 1: the command held to one thread, as Tesseract advises on a busy machine.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (state.range(0) == 1)
        environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    // The language data our engine reads with.
    QStringList arguments{picture.fileName(), QStringLiteral("-"), QStringLiteral("-l"),
                          QStringLiteral("fra+eng")};
    if (const QString data = TesseractRecognizer::preferredDataPath(); !data.isEmpty())
        arguments << QStringLiteral("--tessdata-dir") << data;
    for (auto _ : state) {
        QProcess tesseract;
        tesseract.setProcessEnvironment(environment);
        tesseract.start(QStringLiteral("tesseract"), arguments);
        if (!tesseract.waitForFinished(-1) || tesseract.exitCode() != 0) {
            state.SkipWithError("the tesseract command did not run");
            break;
        }
    }
}
BENCHMARK(A4ReceiptTesseractCommand)
    ->ArgName("one_thread")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseRealTime();

void TextOfOnePagePdf(benchmark::State &state)
{
    const QByteArray pdf = samples::invoicePdf();
    for (auto _ : state) {
        const DocumentText text = reader().readPDF(pdf);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(TextOfOnePagePdf)->Unit(benchmark::kMillisecond);

} // namespace
