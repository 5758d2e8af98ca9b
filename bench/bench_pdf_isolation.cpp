// What reading outside PDFs in the worker process costs, against reading them in the process:
// the text of a one-page invoice and its thumbnail, each way.

#include "../tests/support/ReceiptSamples.h"
#include "attachments/AttachmentFile.h"
#include "platform/ocr/QtPdfFile.h"
#include "platform/pdf/IsolatedPdfOpener.h"
#include "platform/pdf/PdfWorker.h"

#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

QString allText(const PdfFile &file)
{
    QString text;
    for (int page = 0; page < file.pageCount(); ++page)
        text += file.pageText(page);
    return text;
}

void TextInProcess(benchmark::State &state)
{
    const QByteArray pdf = samples::invoicePdf();
    for (auto _ : state) {
        const auto file = QtPdfFile::open(pdf);
        benchmark::DoNotOptimize(allText(*file));
    }
}
BENCHMARK(TextInProcess)->Unit(benchmark::kMillisecond);

void TextInWorker(benchmark::State &state)
{
    const QByteArray pdf = samples::invoicePdf();
    const IsolatedPdfOpener opener(PdfWorker::standard(), 200);
    for (auto _ : state) {
        const auto file = opener.open(pdf);
        benchmark::DoNotOptimize(allText(*file));
    }
}
BENCHMARK(TextInWorker)->Unit(benchmark::kMillisecond);

// As the thumbnail was drawn before the worker: the first page at its size, scaled down.
void ThumbnailInProcess(benchmark::State &state)
{
    const QByteArray pdf = samples::invoicePdf();
    for (auto _ : state) {
        const auto file = QtPdfFile::open(pdf);
        const QImage thumbnail =
            file->renderPage(0, 1.0).scaled(AttachmentFile::thumbnailPoints, AttachmentFile::thumbnailPoints,
                                            Qt::KeepAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(thumbnail);
    }
}
BENCHMARK(ThumbnailInProcess)->Unit(benchmark::kMillisecond);

void ThumbnailInWorker(benchmark::State &state)
{
    const AttachmentFile file(samples::invoicePdf());
    for (auto _ : state)
        benchmark::DoNotOptimize(file.thumbnailImage());
}
BENCHMARK(ThumbnailInWorker)->Unit(benchmark::kMillisecond);

} // namespace
