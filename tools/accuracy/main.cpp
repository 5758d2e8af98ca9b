// kestrova-accuracy [--count N] [--seed N | --seeds A-B] [--jobs N] [--write DIR] [--variants LIST]
//                   [--verbose] [--language-data DIR] [--without LIST] [--read DIR]
// Draws invented purchase documents, reads each as its perfect text, as a text PDF, as a 300 dpi
// scan and as a phone photo with the application's own reader, and prints per kind how much came
// back right: as the rules read the perfect text, and as a person reads the document.
#include "AccuracyTally.h"
#include "DocumentGenerator.h"
#include "PhotoDegrader.h"
#include "analysis/DocumentTextReader.h"
#include "analysis/OCRService.h"
#include "core/Clock.h"
#include "corrections/ReadingCorrections.h"
#include "platform/ocr/TesseractRecognizer.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>

using namespace kestrova;

namespace {

// The resolution of the scan variant and of the page the photo variant degrades; both start from
// the same scan.
constexpr double scanDotsPerInch = 300;

// The tables print rows in this order, since the wanted kinds are collected by walking the enum in
// it.
enum class Variant { text, pdf, scan, photo };

// One read of one document in one form; document points into main's documents list, which must not
// grow while jobs exist.
struct Job {
    const PrintedDocument *document;
    Variant variant;
    // Seeds the photo's settings and degradation; it differs per document within a seed.
    quint32 seed;
    // The generator seed the document came from, used for its folder and in verbose output.
    quint32 documentSeed;
};

// text is tested and dereferenced like an optional when written; input holds the bytes that were
// read, cleared when nothing is written.
struct Reading {
    DocumentText text;
    QByteArray input;
};

const char *variantName(Variant variant)
{
    switch (variant) {
    case Variant::text:
        return "text";
    case Variant::pdf:
        return "pdf";
    case Variant::scan:
        return "scan";
    case Variant::photo:
        return "photo";
    }
    // Only for a value outside the enum.
    return "";
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds the input each variant needs and reads it. The text variant skips the reader, so its
// reading is the truth text itself and measures the rules alone.
Reading readJob(DocumentTextReader &reader, const Job &job)
{
    switch (job.variant) {
    case Variant::text:
        return {job.document->truthText(), job.document->truthText().toUtf8()};
    case Variant::pdf: {
        const QByteArray pdf = job.document->pdf();
        return {reader.readPDF(pdf), pdf};
    }
    case Variant::scan: {
        const QByteArray scan = png(job.document->scan(scanDotsPerInch));
        return {reader.readImage(scan), scan};
    }
    case Variant::photo: {
        // Starts from the same 300 dpi scan the scan variant reads, so the two differ only by the
        // degradation.
        const QImage page = job.document->scan(scanDotsPerInch);
        // Settings and pixels both come from job.seed, so a job produces the same photo on every
        // run.
        const QByteArray photo = PhotoDegrader::photo(page, PhotoDegrader::varied(job.seed), job.seed);
        return {reader.readImage(photo), photo};
    }
    }
    // Reached only for a value outside the enum; gives an empty reading.
    return {QString(), {}};
}

// Documents of different seeds share their names, so each seed keeps its files in its own folder.
QString seedFolder(const QString &folder, const Job &job)
{
    // A documentSeed of 2025 gives DIR/seed-2025.
    return QDir(folder).filePath(QStringLiteral("seed-%1").arg(job.documentSeed));
}

QString readingPath(const QString &folder, const Job &job)
{
    // A pdf job for a document named r1 reads DIR/seed-2025/r1-pdf.read.txt, one file per variant.
    return QDir(seedFolder(folder, job))
        .filePath(job.document->name() + QStringLiteral("-") + QLatin1String(variantName(job.variant)) +
                  QStringLiteral(".read.txt"));
}

// What --write kept of an earlier reading, so that a change of the rules alone is measured at once.
Reading readBefore(const QString &folder, const Job &job)
{
    // The text variant needs nothing kept; its truth text stands in again.
    if (job.variant == Variant::text)
        return {job.document->truthText(), {}};
    QFile file(readingPath(folder, job));
    // A missing or unreadable file gives a reading of an empty QString, not an error.
    if (!file.open(QIODevice::ReadOnly))
        return {QString(), {}};
    return {QString::fromUtf8(file.readAll()), {}};
}

void write(const QString &folder, const Job &job, const Reading &reading)
{
    // Nothing is written for the text variant.
    if (job.variant == Variant::text)
        return;
    QDir().mkpath(seedFolder(folder, job));
    const QString stem = QDir(seedFolder(folder, job)).filePath(job.document->name());
    // Scan and photo get suffixes so they do not overwrite each other, while the PDF keeps the
    // bare name. The .txt truth is shared by all variants of a document and is rewritten with the
    // same text each time.
    const char *suffix = job.variant == Variant::pdf    ? ".pdf"
                         : job.variant == Variant::scan ? "-scan.png"
                                                        : "-photo.jpg";
    QFile input(stem + QLatin1String(suffix));
    if (input.open(QIODevice::WriteOnly))
        input.write(reading.input);
    QFile truth(stem + QStringLiteral(".txt"));
    if (truth.open(QIODevice::WriteOnly))
        truth.write(job.document->truthText().toUtf8());
    // Only a present reading gets a .read.txt, so a later --read finds no file for it.
    if (reading.text) {
        QFile got(readingPath(folder, job));
        if (got.open(QIODevice::WriteOnly))
            got.write(reading.text->toUtf8());
    }
}

// «1-30» or «1,5,2025».
QList<quint32> seedList(const QString &text)
{
    QList<quint32> seeds;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Each comma part is one seed or a range: 1-30 yields 1 to 30 and 5 yields 5; a range
        // whose first exceeds its last yields nothing, and non-numbers read as 0.
        const QStringList range = part.split(QLatin1Char('-'));
        const quint32 first = range.first().toUInt();
        const quint32 last = range.size() == 2 ? range.last().toUInt() : first;
        for (quint32 seed = first; seed <= last; ++seed)
            seeds.append(seed);
    }
    // An empty result falls back to 2025, the --seed default.
    return seeds.isEmpty() ? QList<quint32>{2025} : seeds;
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless the caller chose a platform, so painting and fonts work without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"count", "Documents to draw.", "N", "48"});
    options.addOption({"seed", "Seed of the documents.", "N", "2025"});
    options.addOption({"seeds",
                       "Seeds of the documents, as a range A-B or a comma-separated list; the "
                       "tables are summed over them.",
                       "LIST"});
    options.addOption({"jobs", "Documents read at once.", "N"});
    options.addOption({"write",
                       "Also write every input, its truth and what was read to DIR, in a folder per seed.",
                       "DIR"});
    options.addOption({"variants", "Comma-separated kinds to read: text, pdf, scan, photo.", "LIST",
                       "text,pdf,scan,photo"});
    options.addOption({"verbose", "Print what differed, document by document."});
    options.addOption({"language-data",
                       "Folder of the fra and eng language data to read with (default: the best data where "
                       "installed, else Tesseract's own).",
                       "DIR"});
    options.addOption({"without", "Comma-separated corrections of the reading to leave out.", "LIST"});
    options.addOption({"read",
                       "Take the scans' and PDFs' readings from what --write kept in DIR for the same seed "
                       "instead of reading them again.",
                       "DIR"});
    options.process(app);
    TesseractRecognizer::Settings recognition;
    recognition.dataPath = options.value("language-data");
    // Each name drops one step from the corrections; an unknown name stops with exit code 2 before
    // any document is drawn.
    for (const QString &name : options.value("without").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<ReadingCorrections::Step> step = ReadingCorrections::named(name);
        if (!step) {
            std::fprintf(stderr, "No correction is named %s\n", qPrintable(name));
            return 2;
        }
        recognition.corrections = recognition.corrections.without(*step);
    }
    // At least one document per seed; a non-number reads as 0 and becomes 1.
    const int count = qMax(1, options.value("count").toInt());
    // --seeds takes precedence over --seed when both are given.
    const QList<quint32> seeds = options.isSet("seeds") ? seedList(options.value("seeds"))
                                                        : QList<quint32>{options.value("seed").toUInt()};
    const QString folder = options.value("write");

    // Documents are grouped by seed, count per seed, in seed order, so index d maps back to seed d
    // / count and document d % count. The list is complete before jobs take its addresses.
    QList<PrintedDocument> documents;
    for (const quint32 seed : seeds) {
        DocumentGenerator generator(seed);
        for (int i = 0; i < count; ++i)
            documents.append(generator.document(i));
    }
    QList<Variant> variants;
    const QStringList wanted = options.value("variants").split(QLatin1Char(','));
    // Unknown names in --variants are ignored.
    for (Variant variant : {Variant::text, Variant::pdf, Variant::scan, Variant::photo}) {
        if (wanted.contains(QLatin1String(variantName(variant))))
            variants.append(variant);
    }
    QList<Job> jobs;
    for (Variant variant : variants) {
        for (qsizetype d = 0; d < documents.size(); ++d) {
            const quint32 seed = seeds[d / count];
            const int i = int(d % count);
            // The photo seed is seed * 7919 + i, wrapping modulo 2^32: seed 2025 and document 3
            // give 16035978. Jobs run variant by variant, each over all documents.
            jobs.append({&documents[d], variant, seed * 7919u + quint32(i), seed});
        }
    }

    QElapsedTimer timer;
    timer.start();
    QThreadPool workers;
    // Without --jobs, as many threads as the reader allows recognitions at once.
    workers.setMaxThreadCount(options.isSet("jobs") ? qMax(1, options.value("jobs").toInt())
                                                    : DocumentTextReader::maxConcurrentRecognitions);
    DocumentTextReader::Engines engines = DocumentTextReader::standardEngines();
    // Each recognizer is built from a copy of recognition, carrying the language data path and the
    // corrections left after --without.
    engines.recognizers = [recognition] { return std::make_unique<TesseractRecognizer>(recognition); };
    DocumentTextReader reader(std::move(engines));
    // blockingMapped returns results in job order, which pairs readings[i] with jobs[i] below; the
    // single reader is shared by all worker threads.
    const QList<Reading> readings =
        QtConcurrent::blockingMapped(&workers, jobs, [&reader, &folder, &options](const Job &job) {
            Reading reading =
                options.isSet("read") ? readBefore(options.value("read"), job) : readJob(reader, job);
            // Images of many seeds are kept only to be written.
            if (folder.isEmpty())
                reading.input.clear();
            return reading;
        });

    // A fixed clock, so dates the parser resolves against today come out the same on every run.
    const FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)), QTimeZone::systemTimeZone());
    const OCRService parser(clock);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const QString dataPath =
        recognition.dataPath.isEmpty() ? TesseractRecognizer::preferredDataPath() : recognition.dataPath;
    // Kept readings were made with whatever data --write ran with.
    if (options.isSet("read"))
        out << "Readings kept in: " << options.value("read") << '\n';
    else
        out << "Language data: "
            << (dataPath.isEmpty() ? QStringLiteral("Tesseract's default folder") : dataPath) << '\n';
    if (!options.value("without").isEmpty())
        out << "Corrections left out: " << options.value("without") << '\n';
    // One tally per wanted variant, found by the variant's position in variants.
    QList<AccuracyTally> tallies(variants.size(), AccuracyTally(parser));
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const Job &job = jobs[i];
        // Files are written here on the main thread, after all reads have finished.
        if (!folder.isEmpty())
            write(folder, job, readings[i]);
        // add counts this reading against both the truth text and the person's reading, and
        // returns what differed for --verbose.
        const QStringList differences = tallies[variants.indexOf(job.variant)].add(
            job.document->truthText(), job.document->personReading(), readings[i].text);
        if (options.isSet("verbose") && !differences.isEmpty()) {
            out << job.document->name() << ' ' << variantName(job.variant);
            if (seeds.size() > 1)
                out << " seed " << job.documentSeed;
            out << '\n';
            for (const QString &difference : differences)
                out << "    " << difference << '\n';
        }
    }
    // The column order must match the arguments of each row below, which fill %1 to %14 in turn.
    out << QStringLiteral(
        "| variant | documents | rows exact | parsed as the rules read the text | "
        "store, date and total as a person | of the misses, total ≤ 10 € | total as a person | products as a "
        "person | "
        "plainly wrong products | named brands right | names with a rule sign | empty results |\n");
    out << QStringLiteral("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (qsizetype i = 0; i < variants.size(); ++i) {
        const AccuracyTally &tally = tallies[i];
        // Shares print with one decimal and a percent sign; the a/b columns pair a count with its
        // base.
        out << QStringLiteral(
                   "| %1 | %2 | %3 % | %4 % | %5 % | %6/%7 | %8 % | %9 % | %10 | %11/%12 | %13 | %14 |\n")
                   .arg(QLatin1String(variantName(variants[i])))
                   .arg(tally.documents())
                   .arg(tally.rowShare(), 0, 'f', 1)
                   .arg(tally.parsedShare(), 0, 'f', 1)
                   .arg(tally.personShare(), 0, 'f', 1)
                   .arg(tally.personMissesUnderFloor())
                   .arg(tally.personMisses())
                   .arg(tally.personTotalShare(), 0, 'f', 1)
                   .arg(tally.personProductShare(), 0, 'f', 1)
                   .arg(tally.plainlyWrong())
                   .arg(tally.rightBrands())
                   .arg(tally.namedBrands())
                   .arg(tally.ruledNames())
                   .arg(tally.emptyResults());
    }
    // Elapsed time for reading and tallying, in whole seconds.
    out << QStringLiteral("(%1 s)\n").arg(timer.elapsed() / 1000.0, 0, 'f', 0);
    return 0;
}
