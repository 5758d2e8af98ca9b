// kestrova-analyse [--now YYYY-MM-DD] FILE...
// Prints, for each file, one JSON line with what the receipt engine reads in it.
#include "AnalysisJson.h"

#include "analysis/OCRService.h"
#include "core/Clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <variant>

using namespace kestrova;

namespace {

// A text file bigger than this is no receipt.
constexpr qint64 kMaxTextFileSize = 16 * 1024 * 1024;

std::variant<QString, OCRError> documentText(const QString &path)
{
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        QFile file(path);
        if (!info.isFile() || info.size() > kMaxTextFileSize || !file.open(QIODevice::ReadOnly))
            return OCRError::ocrFailed;
        return QString::fromUtf8(file.readAll());
    }
    // Images and PDFs wait for text recognition to be connected.
    if (info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return OCRError::invalidPDF;
    return OCRError::ocrFailed;
}

int usage()
{
    std::fputs("usage: kestrova-analyse [--now YYYY-MM-DD] FILE...\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--")))
        return usage();

    const FixedClock clock(now, zone);
    const OCRService service(clock);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString &path : arguments) {
        const auto text = documentText(path);
        if (const auto *error = std::get_if<OCRError>(&text))
            out << errorJson(path, *error) << '\n';
        else
            out << analysisJson(path, service.parseWarrantyInfo(std::get<QString>(text))) << '\n';
    }
    return 0;
}
