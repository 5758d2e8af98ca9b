// Whole processes side by side, on the same files in the same run: kestrova-analyse, which
// starts, loads its engine, reads and parses, against the tesseract command (fra+eng) on an A4
// invoice scanned at 300 dpi and on a phone photo of it. Compare the medians of each pair.

#include "DocumentGenerator.h"
#include "PhotoDegrader.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kestrova;

namespace {

constexpr int invoiceKind = 1; // the A4 invoice with quantity, designation and amount columns
constexpr quint32 seed = 16;

struct Pictures {
    QString scan;
    QString photo;
};

QString written(const QTemporaryDir &folder, const char *name, const QByteArray &bytes)
{
    const QString path = folder.filePath(QLatin1String(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

const Pictures &pictures()
{
    static QTemporaryDir folder;
    static const Pictures made = [] {
        const QImage scan = DocumentGenerator(seed).document(invoiceKind).scan(300);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        scan.save(&buffer, "PNG");
        PhotoDegrader::Settings upright = PhotoDegrader::varied(seed);
        upright.quarterTurns = 0;
        return Pictures{written(folder, "scan.png", png),
                        written(folder, "photo.jpg", PhotoDegrader::photo(scan, upright, seed))};
    }();
    return made;
}

void runWhole(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    for (auto _ : state) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            state.SkipWithError("the command did not run");
            break;
        }
    }
}

const QString analyse = QStringLiteral(KESTROVA_ANALYSE);
const QString tesseract = QStringLiteral("tesseract");

QStringList tesseractArguments(const QString &file)
{
    return {file, QStringLiteral("-"), QStringLiteral("-l"), QStringLiteral("fra+eng")};
}

void ScanAnalyseTool(benchmark::State &state)
{
    runWhole(state, analyse, {pictures().scan});
}

void ScanTesseractCommand(benchmark::State &state)
{
    runWhole(state, tesseract, tesseractArguments(pictures().scan));
}

void PhotoAnalyseTool(benchmark::State &state)
{
    runWhole(state, analyse, {pictures().photo});
}

void PhotoTesseractCommand(benchmark::State &state)
{
    runWhole(state, tesseract, tesseractArguments(pictures().photo));
}

BENCHMARK(ScanAnalyseTool)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->UseRealTime();
BENCHMARK(ScanTesseractCommand)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->UseRealTime();
BENCHMARK(PhotoAnalyseTool)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->UseRealTime();
BENCHMARK(PhotoTesseractCommand)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->UseRealTime();

} // namespace
