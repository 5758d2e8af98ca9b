// kestrova-analyse [--now YYYY-MM-DD] [--language-data DIR] FILE...
// Prints, for each file, one JSON line with what the receipt engine reads in it. Pictures are
// read with the language data in DIR instead of the preferred data (Debian's, say).
#include "AnalysisJson.h"

#include "analysis/DocumentTextReader.h"
#include "analysis/OCRService.h"
#include "analysis/Pattern.h"
#include "core/Clock.h"
#include "core/PdfSignature.h"
#include "platform/UserFileReader.h"
#include "platform/ocr/TesseractRecognizer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

using namespace kestrova;

namespace {

// The file's text, or why there is none.
struct FileText {
    std::optional<QString> text;
    QString error;
};

// Files are read and turned into text exactly as the editor does; a .txt file is taken as
// already-recognised text.
FileText documentText(DocumentTextReader &reader, const QString &path)
{
    const Result<QByteArray> file = UserFileReader::read(path);
    if (!file)
        return {std::nullopt, file.error().description};
    if (QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return {QString::fromUtf8(*file), {}};
    const DocumentText text = hasPdfSignature(*file) ? reader.readPDF(*file) : reader.readImage(*file);
    if (!text)
        return {std::nullopt, errorDescription(text.error())};
    return {*text, {}};
}

int usage()
{
    std::fputs("usage: kestrova-analyse [--now YYYY-MM-DD] [--language-data DIR] FILE...\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Qt splits a large picture's conversions across its thread pool, which would take the cores
    // that the language data loads on; done in one thread, they end before the loading does.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QStringList arguments = app.arguments().mid(1);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    QDateTime now = QDateTime::currentDateTime();
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--now")) {
        if (arguments.size() < 2)
            return usage();
        const QDate date = QDate::fromString(arguments.at(1), Qt::ISODate);
        if (!date.isValid())
            return usage();
        now = QDateTime(date, QTime(12, 0), zone);
        arguments = arguments.mid(2);
    }
    DocumentTextReader::Engines engines = DocumentTextReader::standardEngines();
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--language-data")) {
        if (arguments.size() < 2)
            return usage();
        TesseractRecognizer::Settings settings;
        settings.dataPath = arguments.at(1);
        engines.recognizers = [settings] { return std::make_unique<TesseractRecognizer>(settings); };
        arguments = arguments.mid(2);
    }
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--")))
        return usage();

    // The engine's patterns compile while the first document is read, at the lowest priority: on
    // the cores left to the language data's loading, not in its place.
    const std::future<void> patterns = std::async(std::launch::async, [] {
        setpriority(PRIO_PROCESS, gettid(), 19);
        Pattern::compileConstants();
    });
    const FixedClock clock(now, zone);
    const OCRService service(clock);
    DocumentTextReader reader(std::move(engines));
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString &path : arguments) {
        const auto text = documentText(reader, path);
        if (text.text)
            out << analysisJson(path, service.parseWarrantyInfo(*text.text)) << '\n';
        else
            out << errorJson(path, text.error) << '\n';
        out.flush();
    }
    // The engine's language data, a few hundred thousand small blocks, is left for the system to
    // take back whole, as compilers leave theirs: freed one by one, it cost 10 ms a run.
    std::fflush(stdout);
    std::_Exit(0);
}
