// kestrova-analyse run as a process on a text PDF, a picture of the same page and a PDF made only
// of that picture: each must give the store, date and total that the page's own text gives.

#include "support/HostilePdfs.h"
#include "support/ReceiptSamples.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// file is the name written into the temporary folder, and the part before its first dot names the
// case; bytes makes its content.
struct ToolCase {
    const char *file;
    QByteArray (*bytes)();
};

QByteArray textPdf()
{
    return samples::invoicePdf();
}
QByteArray pageImage()
{
    return samples::encoded(samples::invoiceImage(4), "PNG");
}
QByteArray imagePdf()
{
    // This PDF holds the same picture as photo.png and no text.
    return samples::imageOnlyPdf(samples::invoiceImage(4), 1);
}

// The invoice's rows as printed, one per line.
const char *const kTruthText = "FNAC Paris Ternes\n26 avenue des Ternes, 75017 Paris\n"
                               "Facture n° FA-2024-0153 Date : 14/03/2024\nDésignation Qté Prix TTC\n"
                               "Lave-linge Bosch WAN28209FF 1 549,99 €\nCâble HDMI 2 m 1 19,90 €\n"
                               "Garantie 2 ans incluse\nTOTAL TTC 569,89 €\n";

// Runs the tool with a fixed "now" date. It expects exit code 0 and exactly one line of JSON on
// standard output. Failed expectations are recorded but parsing goes on, and a line that is not
// JSON gives an empty object.
QJsonObject analysed(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral(KESTROVA_ANALYSE_TOOL),
               {QStringLiteral("--now"), QStringLiteral("2024-06-01"), path});
    // Each run may take up to two minutes.
    EXPECT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QList<QByteArray> lines = tool.readAllStandardOutput().trimmed().split('\n');
    EXPECT_EQ(lines.size(), 1);
    return QJsonDocument::fromJson(lines.first()).object();
}

class AnalyseTool : public ::testing::TestWithParam<ToolCase> {};

// A file that cannot be opened is recorded as a failure, and its path is still returned.
QString written(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST_P(AnalyseTool, ReadsTheInvoiceLikeItsPrintedText)
{
    QTemporaryDir dir;
    // The expected values come from the same tool reading the printed text. The two assertions
    // stop the test if that reading itself is wrong, since every comparison rests on it.
    const QJsonObject truth = analysed(written(dir, "truth.txt", QByteArray(kTruthText)));
    ASSERT_EQ(truth.value(QStringLiteral("store")).toString(), QStringLiteral("FNAC Paris Ternes"));
    ASSERT_EQ(truth.value(QStringLiteral("purchaseDate")).toString(), QStringLiteral("2024-03-14"));

    const QJsonObject result = analysed(written(dir, GetParam().file, GetParam().bytes()));
    EXPECT_FALSE(result.contains(QStringLiteral("error")))
        << result.value(QStringLiteral("error")).toString().toStdString();
    // Only these three keys are compared, so other fields may differ between inputs.
    for (const char *key : {"store", "purchaseDate", "price"})
        EXPECT_EQ(result.value(QLatin1String(key)), truth.value(QLatin1String(key))) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, AnalyseTool,
    ::testing::Values(ToolCase{"facture.pdf", textPdf}, ToolCase{"photo.png", pageImage},
                      ToolCase{"scan.pdf", imagePdf}),
    [](const auto &info) {
        // The case names are "facture", "photo" and "scan".
        return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
    });

// Nested form objects: a million drawings in a few kilobytes, with or without words at the bottom.
TEST(AnalyseToolErrors, EachHostilePdfGetsItsErrorLineWithinTwentySecondsAndAGigabyte)
{
    QTemporaryDir dir;
    // The same nested-form PDF is tried without and then with words at the bottom.
    for (const bool withText : {false, true}) {
        const QString path =
            written(dir, withText ? "words.pdf" : "shapes.pdf", samples::nestedFormPdf(6, withText));
        QElapsedTimer clock;
        clock.start();
        const QJsonObject result = analysed(path);
        // Twenty seconds, in milliseconds, for each file.
        EXPECT_LE(clock.elapsed(), 20'000) << path.toStdString();
        // The exact French message is expected; an empty or different error fails.
        EXPECT_EQ(result.value(QStringLiteral("error")).toString(),
                  QStringLiteral("Impossible de lire le PDF"));
    }
    // The largest of the tool and the workers it ran.
    rusage usage{};
    // RUSAGE_CHILDREN reports the largest resident size among waited-for children and their
    // waited-for descendants. On Linux ru_maxrss is in kilobytes, so the bound is one gigabyte.
    // Earlier tool runs in this test process count too.
    getrusage(RUSAGE_CHILDREN, &usage);
    EXPECT_LE(usage.ru_maxrss, 1024L * 1024) << usage.ru_maxrss << " kB";
}

TEST(AnalyseToolErrors, AFolderGetsItsErrorLine)
{
    QTemporaryDir dir;
    // A folder is not a document the tool can read; any non-empty error text passes.
    const QJsonObject result = analysed(dir.path());
    EXPECT_FALSE(result.value(QStringLiteral("error")).toString().isEmpty());
}

} // namespace
