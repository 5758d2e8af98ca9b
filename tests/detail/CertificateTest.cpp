/*
 * Tests how a warranty certificate is built and saved. The texts CertificateLayout places and the
 * card it shows are checked first, then the file name it gets. The PDF PDFExportService draws is
 * checked next: its page, its text layer, its emoji pictures and how long text wraps. Last come
 * CertificateGeneration's background generation and saving, and how ExportPDFView reports a
 * refused save place. Warranties, the clock and the sheet helpers come from the DetailTest
 * fixture. Generated PDFs are read back by loading them into a QPdfDocument through OpenedPdf,
 * then either extracting the page's text (textLayer) or rendering it at twice its size
 * (renderedPage), where colouredShare measures how much of a box is painted.
 */
#include "DetailSamples.h"

#include "RecordingDesktopFiles.h"
#include "RecordingShareService.h"
#include "RefusedSavePlaces.h"
#include "detail/CertificateCard.h"
#include "detail/CertificateContent.h"
#include "detail/CertificateGeneration.h"
#include "detail/ExportPDFView.h"
#include "detail/PDFExportService.h"
#include "detail/TileButton.h"
#include "platform/BackgroundWork.h"
#include "support/SavesAnswered.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

namespace kestrova::test {
namespace {

class CertificateTest : public DetailTest {
protected:
    // The layout's texts in layout order, keeping only their strings.
    QStringList textsOf(const CertificateContent &content) const
    {
        QStringList texts;
        for (const CertificateText &text : CertificateLayout::texts(content))
            texts << text.text;
        return texts;
    }
};

TEST_F(CertificateTest, StatusLineByDaysRemaining)
{
    // Negative days mean expired, zero still counts as valid, and "jours" is not made singular for
    // 1.
    EXPECT_EQ(CertificateLayout::statusText(-1), QString::fromUtf8("❌ Garantie expirée"));
    EXPECT_EQ(CertificateLayout::statusText(0), QString::fromUtf8("✅ Garantie valide (0 jours restants)"));
    EXPECT_EQ(CertificateLayout::statusText(1), QString::fromUtf8("✅ Garantie valide (1 jours restants)"));
}

TEST_F(CertificateTest, StatusColourIsRedOnlyWhenExpired)
{
    const auto statusColour = [&](int days) {
        CertificateContent content = CertificateContent::of(*expiringIn(days), now());
        for (const CertificateText &text : CertificateLayout::texts(content))
            if (text.style == CertificateTextStyle::status)
                return text.color;
        return QColor();
    };
    // Red applies from -1 day; day 0 already uses the valid colour.
    EXPECT_EQ(statusColour(-1), QColor(Qt::red));
    EXPECT_EQ(statusColour(0), CertificateLayout::validColor());
}

TEST_F(CertificateTest, NotesAppearOnlyWhenNotEmptyAndNothingElseMoves)
{
    auto warranty = expiringIn(100);
    const QList<CertificateText> without = CertificateLayout::texts(CertificateContent::of(*warranty, now()));
    // A single space is kept as a note: it is not trimmed away.
    warranty->setNotes(QStringLiteral(" "));
    const QList<CertificateText> with = CertificateLayout::texts(CertificateContent::of(*warranty, now()));
    // The notes add exactly two texts, a label and its value, placed just before the last text.
    ASSERT_EQ(with.size(), without.size() + 2);
    EXPECT_EQ(with[with.size() - 3].text, QStringLiteral("Notes:"));
    EXPECT_EQ(with[with.size() - 3].y, 402);
    EXPECT_EQ(with[with.size() - 2].text, QStringLiteral(" "));
    EXPECT_EQ(with[with.size() - 2].y, 377);
    // The last text keeps its height whether or not notes are present.
    EXPECT_EQ(with.last().y, without.last().y);
}

TEST_F(CertificateTest, RowsUseStoredValuesAndTheGenericCustomLabel)
{
    auto warranty = make(QDateTime(QDate(2024, 1, 12), QTime(10, 0), parisZone()), 0);
    warranty->setStore(QString());
    warranty->setPrice(0);
    warranty->setCategory(WarrantyCategory::custom);
    warranty->setCustomCategoryName(QStringLiteral("Vélo"));
    const QStringList texts = textsOf(CertificateContent::of(*warranty, now()));
    const int store = texts.indexOf(QStringLiteral("Magasin:"));
    ASSERT_GE(store, 0);
    // Values are looked up as the text right after their label, so each label must be followed by
    // its value even when the value is empty.
    EXPECT_EQ(texts[store + 1], QString());
    EXPECT_EQ(texts[texts.indexOf(QStringLiteral("Durée:")) + 1], QStringLiteral("0 mois"));
    // The price uses a French format with a no-break space before the euro sign.
    EXPECT_EQ(texts[texts.indexOf(QStringLiteral("Prix d'achat:")) + 1], QString::fromUtf8("0,00\u00a0€"));
    // A custom category shows the generic label, not the custom name it was given.
    EXPECT_EQ(texts[texts.indexOf(QString::fromUtf8("Catégorie:")) + 1], QString::fromUtf8("Personnalisée"));
    EXPECT_EQ(texts.last(), QString::fromUtf8("Document généré par Kestrova le 15 juin 2025 à 12:00"));
}

TEST_F(CertificateTest, CardShowsDaysAndValidityLikeThePage)
{
    const CertificateCard valid = CertificateCard::of(CertificateContent::of(*expiringIn(0), now()));
    EXPECT_TRUE(valid.valid);
    // Zero days is shown as "(0j)" on the card, matching the page, where zero days is still valid.
    EXPECT_EQ(valid.statusText, QStringLiteral("Garantie valide (0j)"));
    const CertificateCard expired = CertificateCard::of(CertificateContent::of(*expiringIn(-2), now()));
    EXPECT_FALSE(expired.valid);
    // Two days past expiry gives an invalid card with the cross symbol.
    EXPECT_EQ(expired.statusSymbol, QStringLiteral("xmark.circle.fill"));
}

// name is the generated test's suffix; product goes in, and file is the expected name.
struct FileNameCase {
    const char *name;
    const char *product;
    const char *file;
};

class CertificateFileName : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(CertificateFileName, ReplacesSpacesAndWhatCouldChooseTheFolder)
{
    EXPECT_EQ(certificateFileName(QString::fromUtf8(GetParam().product)), QString::fromUtf8(GetParam().file));
}

// Spaces, slashes and colons become hyphens, while quotes and accented letters stay; "a/../../b:c"
// becomes "Garantie-a-..-..-b-c.pdf", whose dots can no longer name a parent folder with no slash
// to separate them.
INSTANTIATE_TEST_SUITE_P(
    Names, CertificateFileName,
    ::testing::Values(FileNameCase{"Spaces", "Mon lave linge", "Garantie-Mon-lave-linge.pdf"},
                      FileNameCase{"Empty", "", "Garantie-.pdf"},
                      FileNameCase{"Others", "TV 55\" 4K été", "Garantie-TV-55\"-4K-été.pdf"},
                      FileNameCase{"PartNumber", "Câble USB-C/Lightning",
                                   "Garantie-Câble-USB-C-Lightning.pdf"},
                      FileNameCase{"Climbing", "a/../../b:c", "Garantie-a-..-..-b-c.pdf"}),
    [](const auto &info) { return std::string(info.param.name); });

// A generated certificate opened as a reader would open it.
struct OpenedPdf {
    // Members are destroyed in reverse order, so the document goes before the buffer it was loaded
    // from.
    explicit OpenedPdf(const QByteArray &bytes)
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        document.load(&buffer);
    }

    QBuffer buffer;
    QPdfDocument document;
};

TEST_F(CertificateTest, DrawsOneA4PageWithTheTexts)
{
    auto warranty = expiringIn(100);
    warranty->setNotes(QStringLiteral("Première ligne\nseconde"));
    const auto bytes = PDFExportService().generateCertificatePDF(CertificateContent::of(*warranty, now()));
    ASSERT_TRUE(bytes.has_value());
    OpenedPdf pdf(*bytes);
    QPdfDocument &document = pdf.document;
    ASSERT_EQ(document.pageCount(), 1);
    const QSizeF size = document.pagePointSize(0);
    // A4 in points, within half a point.
    EXPECT_NEAR(size.width(), 595, 0.5);
    EXPECT_NEAR(size.height(), 842, 0.5);
    const QString text = document.getAllText(0).text();
    EXPECT_TRUE(text.contains(QStringLiteral("Lave-linge")));
    EXPECT_TRUE(text.contains(QStringLiteral("Magasin:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Première ligne")));
}

// What copying, searching and screen readers get from the page: its text layer, a line per
// line of the page. Emoji are pictures and have no text.
QString textLayer(const QByteArray &pdf)
{
    OpenedPdf opened(pdf);
    QPdfDocument &document = opened.document;
    // Windows line ends are turned into "\n" so layer lines match texts split on "\n".
    return document.getAllText(0).text().replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// A text as its text layer reads: no emoji, and the no-break spaces of prices and dates as plain
// spaces, whose glyph they share in the font.
QString asLayerReads(const QString &text)
{
    // Only a leading shield (with its variation selector), check mark or cross followed by a space
    // is removed.
    static const QRegularExpression emoji(QStringLiteral("^(\\x{1F6E1}\\x{FE0F}|\\x{2705}|\\x{274C}) "));
    // Both the no-break space and the narrow no-break space become plain spaces.
    static const QRegularExpression noBreakSpace(QStringLiteral("[\\x{00A0}\\x{202F}]"));
    return QString(text).remove(emoji).replace(noBreakSpace, QStringLiteral(" "));
}

struct TextLayerCase {
    const char *name;
    int daysRemaining;
    const char *notes;
};

class CertificateTextLayer : public DetailTest, public ::testing::WithParamInterface<TextLayerCase> {};

// Punctuation beside digits and capitals takes another form in the interface font; the text
// layer must still say which character it is.
TEST_P(CertificateTextLayer, ReadsEveryTextAsDrawn)
{
    auto warranty = expiringIn(GetParam().daysRemaining);
    // Parentheses in the store name sit beside digits and capitals, like the punctuation in the
    // notes.
    warranty->setStore(QStringLiteral("Boulanger (Paris 15e)"));
    warranty->setNotes(QString::fromUtf8(GetParam().notes));
    const CertificateContent content = CertificateContent::of(*warranty, now());
    const auto bytes = PDFExportService().generateCertificatePDF(content);
    ASSERT_TRUE(bytes.has_value());
    const QString layer = textLayer(*bytes);
    for (const CertificateText &text : CertificateLayout::texts(content)) {
        // A multi-line text is checked line by line, since the layer holds each drawn line
        // separately.
        for (const QString &line : asLayerReads(text.text).split(u'\n'))
            EXPECT_TRUE(layer.contains(line)) << line.toStdString() << "\nin\n" << layer.toStdString();
    }
}

// One valid and one expired warranty, so both status lines are read, each with notes full of
// punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, CertificateTextLayer,
                         ::testing::Values(TextLayerCase{"Valid", 47, "Réf. (A12): 3x4 [B-7] {n°5} 10:30"},
                                           TextLayerCase{"Expired", -3, "Facture n°2024-17 : payée (CB)"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The page as a reader shows it, at twice its points.
QImage renderedPage(const QByteArray &pdf)
{
    OpenedPdf opened(pdf);
    QPdfDocument &document = opened.document;
    // The renderer leaves the paper transparent; readers show it white.
    QImage page(1190, 1684, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, document.render(0, page.size()));
    return page;
}

// Share of the pixels in `box` (page points, y up, lower-left corner at the text's point) that
// are neither the background nor grey: what an emoji picture paints and a blank glyph does not.
double colouredShare(const QImage &page, QRectF box, QColor background)
{
    // Pixels per point; the y flip turns the box's lower edge in page points into the pixel row
    // counted from the top.
    const double scale = page.width() / CertificateLayout::pageWidth;
    const QRect pixels =
        QRectF(box.x() * scale, (CertificateLayout::pageHeight - box.y() - box.height()) * scale,
               box.width() * scale, box.height() * scale)
            .toRect();
    int coloured = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - background.red()) +
                                 std::abs(pixel.green() - background.green()) +
                                 std::abs(pixel.blue() - background.blue());
            // A pixel counts once its red, green and blue differ from the background by more than
            // 90 in total.
            if (distance > 90)
                ++coloured;
        }
    }
    return double(coloured) / (pixels.width() * pixels.height());
}

struct EmojiCase {
    const char *name;
    int daysRemaining;
    double y;
    double pointSize;
    QColor background;
};

class CertificateEmoji : public DetailTest, public ::testing::WithParamInterface<EmojiCase> {};

TEST_P(CertificateEmoji, IsDrawnAsAPictureWhereTheGlyphStands)
{
    const EmojiCase &c = GetParam();
    const auto bytes = PDFExportService().generateCertificatePDF(
        CertificateContent::of(*expiringIn(c.daysRemaining), now()));
    ASSERT_TRUE(bytes.has_value());
    const QImage page = renderedPage(*bytes);
    ASSERT_FALSE(page.isNull());
    // The emoji's square, a little inside its glyph box, before the space that follows it.
    const QRectF emoji(50 + 0.1 * c.pointSize, c.y + 0.25 * c.pointSize, 0.75 * c.pointSize,
                       0.75 * c.pointSize);
    // More than 45% of the square must be painted for the glyph to count as a picture rather than
    // a blank.
    EXPECT_GT(colouredShare(page, emoji, c.background), 0.45);
    // Beyond the line's end, the background alone.
    EXPECT_LT(colouredShare(page, emoji.translated(500, 0), c.background), 0.01);
}

// The shield is on the coloured band at 18 pt; the check mark and cross start the status line at
// 16 pt on white.
INSTANTIATE_TEST_SUITE_P(Emoji, CertificateEmoji,
                         ::testing::Values(EmojiCase{"ShieldOnTheBand", 100, 792, 18,
                                                     CertificateLayout::bandColor()},
                                           EmojiCase{"CheckMarkBeforeValid", 100, 452, 16, QColor(Qt::white)},
                                           EmojiCase{"CrossBeforeExpired", -3, 452, 16, QColor(Qt::white)}),
                         [](const auto &info) { return std::string(info.param.name); });

struct LongTextCase {
    const char *name;
    void (Warranty::*set)(const QString &);
    QString text;
};

class CertificateLongText : public DetailTest, public ::testing::WithParamInterface<LongTextCase> {};

// A reference or an address pasted whole is one unbroken word; it must not run off the page.
TEST_P(CertificateLongText, StaysWithinThePage)
{
    auto warranty = expiringIn(100);
    (warranty.get()->*GetParam().set)(GetParam().text);
    const auto bytes = PDFExportService().generateCertificatePDF(CertificateContent::of(*warranty, now()));
    ASSERT_TRUE(bytes.has_value());
    const QImage page = renderedPage(*bytes);
    // Width of the right margin in points, from the text column's right edge to the page edge.
    const double margin = CertificateLayout::pageWidth - CertificateLayout::textRight;
    // The right margin below the band, short of the column's last few points.
    const QRectF rightMargin(CertificateLayout::textRight + 5, 0, margin - 5, CertificateLayout::band().y());
    EXPECT_EQ(colouredShare(page, rightMargin, Qt::white), 0.0);
    // Wrapped notes stop short of the footer's line.
    const QRectF aboveFooter(0, 66, CertificateLayout::pageWidth, CertificateLayout::wrapBottom - 67);
    EXPECT_EQ(colouredShare(page, aboveFooter, Qt::white), 0.0);
    // The first eight characters must still be in the text layer, so the long text was wrapped
    // rather than dropped.
    EXPECT_TRUE(textLayer(*bytes).contains(GetParam().text.left(8))) << textLayer(*bytes).toStdString();
}

// 120 unbroken letters in the store and in the name, a link-like note, and 4000 letters of notes,
// which is more than the page can hold.
INSTANTIATE_TEST_SUITE_P(Texts, CertificateLongText,
                         ::testing::Values(LongTextCase{"Store", &Warranty::setStore, QString(120, u'W')},
                                           LongTextCase{"Name", &Warranty::setName, QString(120, u'M')},
                                           LongTextCase{"Notes", &Warranty::setNotes,
                                                        QStringLiteral("https://") + QString(120, u'W')},
                                           LongTextCase{"ManyNotes", &Warranty::setNotes,
                                                        QString(4000, u'W')}),
                         [](const auto &info) { return std::string(info.param.name); });

// A row below a text of several lines moves down by the room they take; the footer stays.
TEST_F(CertificateTest, RowsBelowATextOfSeveralLinesMoveDown)
{
    auto warranty = expiringIn(100);
    warranty->setNotes(QStringLiteral("Note"));
    const QList<CertificateText> texts = CertificateLayout::texts(CertificateContent::of(*warranty, now()));
    // The name is given 30 extra points of height and the store "Darty" 15; every other text gets
    // none.
    const QList<CertificateText> flowed = CertificateLayout::flowed(texts, [](const CertificateText &text) {
        return text.style == CertificateTextStyle::name ? 30.0
               : text.text == QStringLiteral("Darty")   ? 15.0
                                                        : 0.0;
    });
    ASSERT_EQ(flowed.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const double above = texts[i].y;
        // With y going up, a text at 600 lies below the name only and moves to 570, one at 500
        // lies below both and moves to 455; rows at 702 and above and the footer keep their place.
        const double expected = texts[i].style == CertificateTextStyle::footer ? above
                                : above < 562                                  ? above - 45
                                : above < 702                                  ? above - 30
                                                                               : above;
        EXPECT_EQ(flowed[i].y, expected) << texts[i].text.toStdString();
    }
}

struct WholeTextCase {
    const char *name;
    void (Warranty::*set)(const QString &);
};

class CertificateWholeText : public DetailTest, public ::testing::WithParamInterface<WholeTextCase> {};

// A buyer needs the whole product name and store: they wrap within their column, the rows below
// make room, and nothing is cut.
TEST_P(CertificateWholeText, WrapsOverSeveralLines)
{
    const QString text = QStringLiteral("Aspirateur balai sans fil Dyson V15 Detect Absolute avec station "
                                        "murale et accessoires");
    auto warranty = expiringIn(100);
    (warranty.get()->*GetParam().set)(text);
    const auto bytes = PDFExportService().generateCertificatePDF(CertificateContent::of(*warranty, now()));
    ASSERT_TRUE(bytes.has_value());
    const QString layer = textLayer(*bytes);
    // U+2026 is the ellipsis: the text must not be cut short.
    EXPECT_FALSE(layer.contains(QChar(0x2026))) << layer.toStdString();
    for (const QString &word : text.split(u' '))
        EXPECT_TRUE(layer.contains(word)) << word.toStdString() << "\nin\n" << layer.toStdString();
    const QImage page = renderedPage(*bytes);
    const double margin = CertificateLayout::pageWidth - CertificateLayout::textRight;
    // The right margin of the lower 700 points stays white, so the wrapped lines stay within their
    // column.
    EXPECT_EQ(colouredShare(page, QRectF(CertificateLayout::textRight + 5, 0, margin - 5, 700), Qt::white),
              0.0);
}

INSTANTIATE_TEST_SUITE_P(Texts, CertificateWholeText,
                         ::testing::Values(WholeTextCase{"Name", &Warranty::setName},
                                           WholeTextCase{"Store", &Warranty::setStore}),
                         [](const auto &info) { return std::string(info.param.name); });

// Notes cut above the footer say so; notes that fit do not.
TEST_F(CertificateTest, ShortenedNotesSaySo)
{
    auto warranty = expiringIn(100);
    const auto layerWithNotes = [&](const QString &notes) {
        warranty->setNotes(notes);
        return textLayer(
            *PDFExportService().generateCertificatePDF(CertificateContent::of(*warranty, now())));
    };
    // Sixty lines of notes, more than fit above the footer.
    const QString longNotes = QStringList(60, QStringLiteral("Réparé sous garantie le 3 mars.")).join(u'\n');
    EXPECT_TRUE(layerWithNotes(longNotes).contains(CertificateLayout::shortenedNoteText()));
    EXPECT_FALSE(layerWithNotes(QStringLiteral("Réparé sous garantie le 3 mars."))
                     .contains(CertificateLayout::shortenedNoteText()));
}

// Runs the event loop until `done` or two seconds.
template <typename Done> void waitFor(Done done)
{
    QElapsedTimer timer;
    timer.start();
    // Events are processed so results posted back to this thread arrive; after two seconds it
    // returns, and the test's own checks then fail.
    while (!done() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

CertificateGeneration::ContentSource noContent()
{
    // An empty content, which is enough because each test's drawing function ignores it.
    return [] { return CertificateContent(); };
}

TEST(CertificateGenerationTest, FailedDrawingShowsTheMessageAndAllowsAnotherTry)
{
    bool succeed = false;
    // The drawing function fails until succeed is set, so the same object is tried twice.
    CertificateGeneration generation(noContent(), [&succeed](const CertificateContent &) {
        return succeed ? std::optional<QByteArray>("%PDF-1.4") : std::nullopt;
    });
    generation.generatePDF();
    // Generation runs in the background, so it is still running right after the call.
    EXPECT_TRUE(generation.isGenerating());
    waitFor([&] { return !generation.isGenerating(); });
    EXPECT_EQ(generation.errorMessage(), QString::fromUtf8("Impossible de générer le PDF."));
    EXPECT_FALSE(generation.pdfData().has_value());
    succeed = true;
    generation.generatePDF();
    // Starting again clears the previous error at once, before the new result arrives.
    EXPECT_FALSE(generation.errorMessage().has_value());
    waitFor([&] { return !generation.isGenerating(); });
    EXPECT_EQ(generation.pdfData(), QByteArray("%PDF-1.4"));
}

TEST(CertificateGenerationTest, ResultNeverReachesADestroyedSheet)
{
    std::atomic<bool> release{false};
    std::atomic<bool> ran{false};
    auto generation = std::make_unique<CertificateGeneration>(noContent(), [&](const CertificateContent &) {
        // Blocks the background task until release becomes true, so the object is destroyed while
        // the task is still running.
        release.wait(false);
        ran = true;
        return std::optional<QByteArray>("%PDF");
    });
    int changes = 0;
    QObject::connect(generation.get(), &CertificateGeneration::changed, [&changes] { ++changes; });
    generation->generatePDF();
    generation.reset();
    release = true;
    release.notify_all();
    waitFor([&] { return ran.load(); });
    QCoreApplication::processEvents();
    // The one change comes from starting the generation; the finished result must not add another.
    EXPECT_EQ(changes, 1);
    // Waits for the task to end before the atomics it captured go out of scope.
    shortTaskPool()->waitForDone();
}

TEST(CertificateGenerationTest, SavesUnderTheCertificateNameAndIgnoresACancel)
{
    CertificateGeneration generation(
        noContent(), [](const CertificateContent &) { return std::optional<QByteArray>("%PDF-1.4 body"); });
    generation.generatePDF();
    waitFor([&] { return generation.pdfData().has_value(); });
    RecordingDesktopFiles desktop;
    UserFileSaver saver;
    std::optional<Result<>> answer;
    const auto heard = [&](const Result<> &saved) { answer = saved; };
    // A cancelled panel is no failure: nothing is said.
    EXPECT_FALSE(
        generation.savePDF(desktop.savePanel, nullptr, QStringLiteral("Mon lave linge"), saver, heard));
    EXPECT_FALSE(saver.isSaving());
    EXPECT_EQ(desktop.savePanel.asked, 1);
    // The proposed name follows certificateFileName: "Mon lave linge" gives
    // "Garantie-Mon-lave-linge.pdf".
    EXPECT_EQ(desktop.savePanel.lastProposedName, QStringLiteral("Garantie-Mon-lave-linge.pdf"));
    EXPECT_EQ(desktop.savePanel.lastFilters, QStringList{QStringLiteral("PDF (*.pdf)")});
    QTemporaryDir dir;
    desktop.savePanel.answer = dir.filePath(QStringLiteral("out.pdf"));
    // The product name does not matter here, since the panel's answer fixes the path.
    EXPECT_TRUE(generation.savePDF(desktop.savePanel, nullptr, QStringLiteral("x"), saver, heard));
    ASSERT_TRUE(savesAnswered(saver));
    ASSERT_TRUE(answer && answer->ok());
    // The saved file must hold exactly the generated bytes.
    QFile written(*desktop.savePanel.answer);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("%PDF-1.4 body"));
}

// A place that cannot be written is told, with why, in the sheet rather than ignored.
class CertificateRefusedPlace : public DetailTest, public ::testing::WithParamInterface<RefusedPlace> {};

TEST_P(CertificateRefusedPlace, IsToldInTheSheet)
{
    const RefusedPlaceFolder folder;
    RecordingDesktopFiles desktop;
    // The panel answers with a destination in the folder that will refuse the kind of write under
    // test.
    desktop.savePanel.answer = folder.destination(GetParam());
    auto *generation = new CertificateGeneration(
        noContent(), [](const CertificateContent &) { return std::optional<QByteArray>("%PDF-1.4"); });
    RecordingShareService share;
    ExportPDFView sheet(expiringIn(100), desktop.files, share, clock, generation);
    sheet.show();
    generation->generatePDF();
    // Saving needs the PDF, so the test waits for it before clicking.
    waitFor([&] { return generation->pdfData().has_value(); });
    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    // The outcome is checked only once the sheet's saver has answered.
    ASSERT_TRUE(savesAnswered(sheet.saver()));
    expectRefusalTold(sheet, GetParam());
}

// One test for each refused place, named by refusedPlaceName.
INSTANTIATE_TEST_SUITE_P(Places, CertificateRefusedPlace, refusedPlaces(), refusedPlaceName);

} // namespace
} // namespace kestrova::test
