// Whole processes side by side, on the same files in the same run: kestrova-analyse, which
// starts, loads its engine, reads and parses, against the tesseract command (fra+eng, the same
// language data) on generated till tickets and invoices scanned at 300 dpi and photographed.
// The two run in turn on each picture, so that the machine's drift falls on both alike; the
// counters are the medians of analyse's time over the command's, per picture, with the median
// and the worst of them, and the medians of each one's time in milliseconds.
// KESTROVA_LANGUAGE_DATA=/usr/share/tesseract-ocr/5/tessdata runs both on Debian's language data.

#include "DocumentGenerator.h"
#include "PhotoDegrader.h"
#include "platform/ocr/TesseractRecognizer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

using namespace kestrova;

namespace {

constexpr quint32 seed = 16;

struct Picture {
    std::string name;
    QString path;
};

QString written(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

const std::vector<Picture> &pictures()
{
    static QTemporaryDir folder;
    static const std::vector<Picture> made = [] {
        // A till ticket, an A4 invoice with columns, an invoice of part-number blocks.
        const std::vector<std::pair<int, std::string>> kinds{{0, "ticket"}, {1, "invoice"}, {3, "coded"}};
        std::vector<Picture> made;
        for (const auto &[kind, name] : kinds) {
            const QImage scan = DocumentGenerator(seed).document(kind).scan(300);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            scan.save(&buffer, "PNG");
            PhotoDegrader::Settings upright = PhotoDegrader::varied(seed);
            upright.quarterTurns = 0;
            const QString file = QString::fromStdString(name);
            made.push_back({name + "_scan", written(folder, file + QStringLiteral(".png"), png)});
            made.push_back({name + "_photo", written(folder, file + QStringLiteral(".jpg"),
                                                     PhotoDegrader::photo(scan, upright, seed))});
        }
        return made;
    }();
    return made;
}

// Seconds the command took, or nothing when it failed. Both are held to one thread, as our
// engine holds itself: on a busy machine the command's OpenMP teams spin on cores others need,
// and its time then says more of the machine than of the reading.
std::optional<double> timed(const QString &program, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return double(timer.nsecsElapsed()) / 1e9;
}

// The language data both read with: the folder KESTROVA_LANGUAGE_DATA names (Debian's, say),
// else the data kestrova-analyse prefers, found the same way.
QString languageData()
{
    const QString named = qEnvironmentVariable("KESTROVA_LANGUAGE_DATA");
    return named.isEmpty() ? TesseractRecognizer::preferredDataPath() : named;
}

QStringList tesseractArguments(const QString &file)
{
    QStringList arguments{file, QStringLiteral("-"), QStringLiteral("-l"), QStringLiteral("fra+eng")};
    if (const QString data = languageData(); !data.isEmpty())
        arguments << QStringLiteral("--tessdata-dir") << data;
    return arguments;
}

QStringList analyseArguments(const QString &file)
{
    QStringList arguments;
    if (const QString data = languageData(); !data.isEmpty())
        arguments << QStringLiteral("--language-data") << data;
    return arguments << file;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void ScansAndPhotosAgainstTheTesseractCommand(benchmark::State &state)
{
    const QString analyse = QStringLiteral(KESTROVA_ANALYSE);
    std::map<std::string, std::vector<double>> ratios;
    std::map<std::string, std::vector<double>> oursSeconds;
    std::map<std::string, std::vector<double>> theirsSeconds;
    bool analyseFirst = true;
    for (auto _ : state) {
        double total = 0;
        for (const Picture &picture : pictures()) {
            std::optional<double> ours;
            std::optional<double> theirs;
            const auto runOurs = [&] { ours = timed(analyse, analyseArguments(picture.path)); };
            const auto runTheirs = [&] {
                theirs = timed(QStringLiteral("tesseract"), tesseractArguments(picture.path));
            };
            if (analyseFirst) {
                runOurs();
                runTheirs();
            } else {
                runTheirs();
                runOurs();
            }
            if (!ours || !theirs) {
                state.SkipWithError("a command did not run");
                return;
            }
            total += *ours;
            ratios[picture.name].push_back(*ours / *theirs);
            oursSeconds[picture.name].push_back(*ours);
            theirsSeconds[picture.name].push_back(*theirs);
        }
        analyseFirst = !analyseFirst;
        state.SetIterationTime(total);
    }
    std::vector<double> medians;
    for (const auto &[name, values] : ratios) {
        medians.push_back(median(values));
        state.counters["ratio_" + name] = medians.back();
        state.counters["ms_" + name] = 1000 * median(oursSeconds[name]);
        state.counters["tesseract_ms_" + name] = 1000 * median(theirsSeconds[name]);
    }
    state.counters["ratio_median"] = median(medians);
    state.counters["ratio_worst"] = *std::max_element(medians.begin(), medians.end());
}

BENCHMARK(ScansAndPhotosAgainstTheTesseractCommand)->Unit(benchmark::kSecond)->Iterations(5)->UseManualTime();

} // namespace
