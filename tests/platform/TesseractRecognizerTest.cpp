#include "platform/ocr/TesseractRecognizer.h"
#include "DocumentGenerator.h"
#include "PhotoDegrader.h"
#include "SingleSpaces.h"
#include "support/ReceiptSamples.h"
#include "support/Succeeded.h"

#include <QFileInfo>
#include <QPainter>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Loaded once for the tests that recognise, as the application keeps its engines.
TesseractRecognizer &recognizer()
{
    static TesseractRecognizer loaded;
    return loaded;
}

// The invoice photographed on a dark table, lying `quarterTurns` clockwise and a little tilted.
QImage photographedInvoice(int quarterTurns)
{
    const QImage page = samples::invoiceImage(3);
    QImage photo(page.size() + QSize(240, 240), QImage::Format_RGB32);
    photo.fill(QColor(80, 68, 56));
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(photo.width() / 2.0, photo.height() / 2.0);
    painter.rotate(2);
    painter.drawImage(QPointF(-page.width() / 2.0, -page.height() / 2.0), page);
    painter.end();
    return photo.transformed(QTransform().rotate(90.0 * quarterTurns));
}

QString recognizedText(const QImage &image)
{
    const Result<QStringList> lines = recognizer().recognize(image, {});
    EXPECT_TRUE(test::succeeded(lines));
    return lines ? lines->join(QLatin1Char('\n')) : QString();
}

} // namespace

// The quantity and the amount are cells of their own on the page; read as one row, the line
// keeps its price.
TEST(TesseractRecognizer, ReadsEachTableRowAsOneLine)
{
    const QStringList lines = recognizedText(samples::invoiceImage(3)).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Câble HDMI 2 m 1 19,90 €"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL TTC 569,89 €"))) << lines.join(u'|').toStdString();
}

struct PhotoCase {
    const char *name;
    int quarterTurns;
};

class PhotographedInvoice : public ::testing::TestWithParam<PhotoCase> {};

TEST_P(PhotographedInvoice, IsReadUprightWithItsRowsWhole)
{
    const QString text = recognizedText(photographedInvoice(GetParam().quarterTurns));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL TTC 569,89 €"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("14/03/2024"))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Orientations, PhotographedInvoice,
                         ::testing::Values(PhotoCase{"Upright", 0}, PhotoCase{"UpsideDown", 2},
                                           PhotoCase{"LyingOnItsSide", 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TesseractRecognizer, ReadsTheInvoiceLines)
{
    const Result<QStringList> lines = recognizer().recognize(samples::invoiceImage(2), {});
    ASSERT_TRUE(test::succeeded(lines));
    const QString text = lines->join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("569,89"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("14/03/2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Garantie"))) << text.toStdString();
    for (const QString &line : *lines)
        EXPECT_FALSE(line.endsWith(QLatin1Char('\n')));
}

TEST(TesseractRecognizer, FindsNothingOnABlankPage)
{
    QImage blank(400, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const Result<QStringList> lines = recognizer().recognize(blank, {});
    ASSERT_TRUE(test::succeeded(lines));
    EXPECT_TRUE(lines->join(QString()).trimmed().isEmpty());
}

TEST(TesseractRecognizer, SaysWhyWhenTheLanguageDataIsMissing)
{
    QTemporaryDir empty;
    TesseractRecognizer::Settings settings;
    settings.dataPath = empty.path();
    TesseractRecognizer recognizer(settings);
    const Result<QStringList> lines = recognizer.recognize(samples::invoiceImage(1), {});
    ASSERT_FALSE(lines.ok());
    EXPECT_TRUE(lines.error().description.contains(empty.path()));
}

// Only the print is read, cut out of the blank paper around it; what lies far apart on the
// page must come back whole and in the page's order.
TEST(TesseractRecognizer, ReadsPrintFarApartOnAnOtherwiseBlankPage)
{
    QImage page(1240, 1754, QImage::Format_RGB32); // A4 at 150 dpi
    page.fill(Qt::white);
    QPainter painter(&page);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(28);
    painter.setFont(font);
    painter.drawText(QPoint(120, 160), QStringLiteral("Facture n° 2024-118"));
    painter.drawText(QPoint(120, 900), QStringLiteral("Garantie 2 ans"));
    painter.drawText(QPoint(760, 1600), QStringLiteral("TOTAL 569,89"));
    painter.end();
    EXPECT_EQ(recognizedText(page), QStringLiteral("Facture n° 2024-118\nGarantie 2 ans\nTOTAL 569,89"));
}

// A reading stopped part way ends failed, and the engine reads the next picture as usual.
TEST(TesseractRecognizer, AStoppedReadingEndsFailedAndTheEngineReadsOn)
{
    std::stop_source stop;
    std::jthread stopper([&stop] {
        QThread::msleep(20);
        stop.request_stop();
    });
    EXPECT_FALSE(recognizer().recognize(samples::invoiceImage(2), stop.get_token()).ok());
    EXPECT_TRUE(recognizedText(samples::invoiceImage(2)).contains(QStringLiteral("569,89")));
}

// Dropping a recogniser waits for its loading thread: the thread never outlives the engine it
// loads for.
TEST(TesseractRecognizer, CanBeDroppedWhileItsLanguageDataStillLoads)
{
    for (int made = 0; made < 3; ++made) {
        QSemaphore loading;
        QSemaphore letGo;
        std::atomic<pid_t> loader = 0;
        TesseractRecognizer::Settings settings;
        settings.loadingStarts = [&] {
            loader = ::gettid();
            loading.release();
            letGo.acquire();
        };
        auto recognizer = std::make_unique<TesseractRecognizer>(settings);
        ASSERT_TRUE(loading.tryAcquire(1, 10000));
        const QString thread = QStringLiteral("/proc/self/task/%1").arg(loader.load());
        ASSERT_TRUE(QFileInfo::exists(thread));
        // Let go, the engine reads its data for a good while yet: dropped meanwhile.
        letGo.release();
        recognizer.reset();
        EXPECT_FALSE(QFileInfo::exists(thread));
    }
}

// Print is whatever stands out from the paper: a negative, white on black, is still read.
TEST(TesseractRecognizer, ReadsWhitePrintOnABlackPage)
{
    QImage page(1240, 600, QImage::Format_RGB32);
    page.fill(Qt::black);
    QPainter painter(&page);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(36);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(120, 200), QStringLiteral("TOTAL 569,89"));
    painter.end();
    EXPECT_EQ(recognizedText(page), QStringLiteral("TOTAL 569,89"));
}

namespace {

// A table boxed by rules, its columns ruled apart, drawn at about 300 dpi.
QImage ruledTable()
{
    constexpr double scale = 4;
    QImage page(int(595 * scale), int(300 * scale), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    const QStringList rows[] = {
        {QString::fromUtf8("Qté"), QString::fromUtf8("Désignation"), "Prix unitaire", "Montant"},
        {"1", "Aspirateur Dyson V15 Detect", "699,00", "699,00"},
        {"1", QString::fromUtf8("Cafetière Philips HD7459/20"), "59,99", "59,99"}};
    const double columns[] = {52, 88, 420, 500};
    double y = 80;
    for (const QStringList &row : rows) {
        font.setBold(&row == &rows[0]);
        painter.setFont(font);
        for (int i = 0; i < 4; ++i)
            painter.drawText(QPointF(columns[i], y), row[i]);
        painter.setPen(QPen(Qt::black, 0.6));
        painter.drawLine(QPointF(36, y + 5), QPointF(559, y + 5));
        y += 22;
    }
    painter.setPen(QPen(Qt::black, 0.8));
    for (const double x : {36.0, 80.0, 400.0, 490.0, 559.0})
        painter.drawLine(QPointF(x, 62), QPointF(x, y - 17));
    painter.drawLine(QPointF(36, 62), QPointF(559, 62));
    painter.end();
    return page;
}

} // namespace

// Rules read as signs end up glued to the words beside them, in product names.
TEST(TesseractRecognizer, ReadsARuledTableWithoutItsRules)
{
    const QString text = recognizedText(ruledTable());
    EXPECT_FALSE(text.contains(QLatin1Char('|'))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('['))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char(']'))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 Aspirateur Dyson V15 Detect 699,00 699,00")))
        << text.toStdString();
}

namespace {

// A part-number table and a VAT-column table, numbers right-aligned in their columns, drawn
// at 300 dpi as a scanner gives them.
QImage scannedTables()
{
    constexpr double scale = 300.0 / 72;
    QImage page(int(595 * scale), int(330 * scale), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    const auto row = [&painter](double y, const QStringList &cells, const QList<double> &rightEdges) {
        painter.drawText(QPointF(40, y), cells[0]);
        for (int i = 1; i < cells.size(); ++i) {
            const double width = painter.fontMetrics().horizontalAdvance(cells[i]);
            painter.drawText(QPointF(rightEdges[i - 1] - width, y), cells[i]);
        }
    };
    const QList<double> partColumns = {340, 415, 485, 555};
    font.setBold(true);
    painter.setFont(font);
    painter.fillRect(QRectF(36, 30, 524, 16), QColor(205, 205, 205));
    row(41, {QString::fromUtf8("Désignation"), QString::fromUtf8("Qté"), "P.U. HT", "P.U. TTC", "Total TTC"},
        partColumns);
    font.setBold(false);
    painter.setFont(font);
    row(62, {"MLY33FN/A iPhone 15 128 Go Noir", "1", "807,50", "969,00", "969,00"}, partColumns);
    row(78, {"MGN63FN/A MacBook Air 13 pouces", "1", "1 082,50", "1 299,00", "1 299,00"}, partColumns);
    row(94, {QString::fromUtf8("MX2D3ZM/A Coque iPhone 15"), "1", "49,17", "59,00", "59,00"}, partColumns);
    const QList<double> vatColumns = {345, 370, 470, 555};
    font.setBold(true);
    painter.setFont(font);
    painter.fillRect(QRectF(36, 150, 524, 16), QColor(205, 205, 205));
    row(161,
        {QString::fromUtf8("Désignation"), "TVA", QString::fromUtf8("Qté"), "Prix unitaire (TTC)",
         "Montant (TTC)"},
        vatColumns);
    font.setBold(false);
    painter.setFont(font);
    row(182, {"SA-WW90 Lave-linge Samsung 9 kg", "20 %", "1", "499,00", "499,00"}, vatColumns);
    row(198, {"Ordinateur portable Asus Windows 11", "20 %", "1", "799,99", "799,99"}, vatColumns);
    row(214, {"Livre Courir mieux", "5,5 %", "2", "12,50", "25,00"}, vatColumns);
    // Thousands set off by a narrow no-break space, then by a space.
    row(230, {"Aspirateur Dyson V15", "20 %", "1", QString::fromUtf8("2\u202F190,00"), "2 190,00"},
        vatColumns);
    painter.end();
    return page;
}

} // namespace

// The engine passes over a quantity alone in its narrow column, or reads the column as one word
// down the rows; each row must still come back whole, with its quantity and its rate.
TEST(TesseractRecognizer, ReadsEveryRowOfAScannedTableWithItsLoneCells)
{
    const QString text = recognizedText(scannedTables());
    QStringList rows = text.split(QLatin1Char('\n'));
    for (QString &row : rows)
        row = row.simplified().remove(QLatin1Char(' '));
    // Spacing aside: the engine may read "20 %" as "20%" or "2 190,00" as "2190,00".
    for (const char *printed :
         {"MLY33FN/A iPhone 15 128 Go Noir 1 807,50 969,00 969,00",
          "MGN63FN/A MacBook Air 13 pouces 1 1 082,50 1 299,00 1 299,00",
          "MX2D3ZM/A Coque iPhone 15 1 49,17 59,00 59,00",
          "SA-WW90 Lave-linge Samsung 9 kg 20 % 1 499,00 499,00",
          "Ordinateur portable Asus Windows 11 20 % 1 799,99 799,99",
          "Livre Courir mieux 5,5 % 2 12,50 25,00", "Aspirateur Dyson V15 20 % 1 2 190,00 2 190,00"})
        EXPECT_TRUE(rows.contains(QString::fromUtf8(printed).remove(QLatin1Char(' ')))) << printed << "\n"
                                                                                        << text.toStdString();
    // Read without its space, the amount gives the rules only its last group.
    EXPECT_FALSE(text.contains(QStringLiteral("2190,00"))) << text.toStdString();
}

namespace {

struct SamplePhoto {
    const char *name;
    quint32 seed;
    int number; // as the document's name gives it, from 1
    // Why the photo is read whole only with the best language data, or nothing.
    const char *needsBestData = nullptr;
};

// The language data read accents differently ("Net a payer", "réglement"): the rows are
// compared without them.
QString withoutAccents(const QString &text)
{
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    }
    return plain;
}

class PhotographedSample : public ::testing::TestWithParam<SamplePhoto> {};

} // namespace

// Phone photos of the accuracy sets whose rows came back wrong.
TEST_P(PhotographedSample, GivesBackEveryPrintedRow)
{
    if (GetParam().needsBestData && TesseractRecognizer::preferredDataPath().isEmpty())
        GTEST_SKIP() << "needs the best language data, not installed: " << GetParam().needsBestData;
    const quint32 seed = GetParam().seed;
    const int index = GetParam().number - 1;
    // Each document draws on from where the one before left the generator.
    DocumentGenerator generator(seed, DocumentGenerator::earlierLayouts);
    for (int before = 0; before < index; ++before)
        generator.document(before);
    const PrintedDocument document = generator.document(index);
    const quint32 photoSeed = seed * 7919u + quint32(index);
    const QByteArray photo =
        PhotoDegrader::photo(document.scan(300), PhotoDegrader::varied(photoSeed), photoSeed);
    const QString text = withoutAccents(test::withSingleSpaces(recognizedText(QImage::fromData(photo))));
    for (const QString &row : withoutAccents(document.truthText()).split(QLatin1Char('\n')))
        EXPECT_TRUE(text.contains(row)) << row.toStdString() << "\n" << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Documents, PhotographedSample,
                         ::testing::Values(SamplePhoto{"GrainyPaperWhoseLettersLookedLikeRules", 2025, 28},
                                           SamplePhoto{"LoneQuantityReadAsYen", 2025, 30},
                                           SamplePhoto{"LoneQuantityReadAsI", 2025, 32},
                                           SamplePhoto{"LoneQuantityReadTwiceAsOneAndBang", 23, 16},
                                           SamplePhoto{"LoneQuantityReadSurelyAsAStroke", 19, 10},
                                           SamplePhoto{
                                               "TiltedAndLyingSideways", 7, 35,
                                               "Debian's data reads the footer's code 4945Z as 49457"}),
                         [](const auto &info) { return std::string(info.param.name); });
