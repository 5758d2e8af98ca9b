/*
 * Exercises the PDF reader on sample documents: page text split into lines, refusal of bytes that
 * are no usable PDF, the size a page is drawn at, and how text set in columns comes back. Some
 * samples are painted with a QPainter, so the spacing between runs of text is known exactly.
 */
#include "platform/ocr/QtPdfFile.h"
#include "support/ReceiptSamples.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kestrova;

namespace {

// Splits extracted text into lines, because the tests below look for whole rows as single lines.
QStringList lines(const QString &text)
{
    return text.split(QLatin1Char('\n'));
}

} // namespace

TEST(QtPdfFile, ReadsTheInvoiceTextWithEachRowOnOneLine)
{
    const auto file = QtPdfFile::open(samples::invoicePdf());
    ASSERT_TRUE(file);
    ASSERT_EQ(file->pageCount(), 1);
    const QString text = file->pageText(0);
    // Lines must end with a bare newline, since a stray carriage return would spoil the whole-line
    // match below.
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    const QStringList all = lines(text);
    EXPECT_TRUE(all.contains(QStringLiteral("FNAC Paris Ternes"))) << text.toStdString();
    // The designation and its amount must come back on one line, not as a separate line for each
    // column.
    const auto row = std::find_if(all.begin(), all.end(), [](const QString &line) {
        return line.contains(QStringLiteral("Lave-linge Bosch WAN28209FF"));
    });
    ASSERT_NE(row, all.end()) << text.toStdString();
    EXPECT_TRUE(row->contains(QStringLiteral("549,99"))) << row->toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("14/03/2024")));
}

struct UnopenableCase {
    const char *name;
    QByteArray bytes;
};

class UnopenablePdf : public ::testing::TestWithParam<UnopenableCase> {};

TEST_P(UnopenablePdf, DoesNotOpen)
{
    EXPECT_FALSE(QtPdfFile::open(GetParam().bytes));
}

// Each case fails in its own way: no bytes, a valid header over junk, a document cut short, an
// encrypted document, and a PNG image that is not a PDF at all.
INSTANTIATE_TEST_SUITE_P(
    Bytes, UnopenablePdf,
    ::testing::Values(UnopenableCase{"Empty", QByteArray()},
                      UnopenableCase{"Garbage", QByteArray("%PDF-1.7\nthis is not a document at all")},
                      UnopenableCase{"Truncated", samples::invoicePdf().left(400)},
                      UnopenableCase{"Encrypted", samples::encryptedPdf()},
                      UnopenableCase{"Picture", samples::encoded(QImage(8, 8, QImage::Format_RGB32), "PNG")}),
    [](const auto &info) { return std::string(info.param.name); });

// A document with no pages still opens and reports a page count of zero.
TEST(QtPdfFile, OpensADocumentWithoutPages)
{
    const auto file = QtPdfFile::open(samples::zeroPagePdf());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->pageCount(), 0);
}

struct RenderSizeCase {
    const char *name;
    QSizeF points;
    std::optional<QSize> expected;
};

class RenderSize : public ::testing::TestWithParam<RenderSizeCase> {};

// At scale 2.0, an A4 page of 595 by 842 points becomes 1190 by 1684 pixels. 100.7 by 50.2 gives
// 201.4 by 100.4, and the fraction is dropped.
TEST_P(RenderSize, IsDoubledFiniteAndBounded)
{
    EXPECT_EQ(QtPdfFile::renderSize(GetParam().points, 2.0), GetParam().expected);
}

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// A 14400-point page shrinks to 5000 by 5000, and a 1e9-point ribbon is held to 32767 pixels wide
// and 1 high. Infinite, NaN, zero and negative sizes give no size at all.
INSTANTIATE_TEST_SUITE_P(Pages, RenderSize,
                         ::testing::Values(RenderSizeCase{"A4", QSizeF(595, 842), QSize(1190, 1684)},
                                           RenderSizeCase{"Fractional", QSizeF(100.7, 50.2), QSize(201, 100)},
                                           RenderSizeCase{"Huge", QSizeF(14400, 14400), QSize(5000, 5000)},
                                           RenderSizeCase{"Infinite", QSizeF(infinity, 842), std::nullopt},
                                           RenderSizeCase{"NotANumber", QSizeF(notANumber, notANumber),
                                                          std::nullopt},
                                           RenderSizeCase{"Empty", QSizeF(0, 842), std::nullopt},
                                           RenderSizeCase{"Negative", QSizeF(-595, -842), std::nullopt},
                                           RenderSizeCase{"Ribbon", QSizeF(1e9, 0.5), QSize(32767, 1)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QtPdfFile, DrawsAPageOnWhiteAtTwiceItsSize)
{
    const auto file = QtPdfFile::open(samples::invoicePdf());
    ASSERT_TRUE(file);
    const QImage page = file->renderPage(0, 2.0);
    EXPECT_EQ(page.size(), QSize(1190, 1684));
    // The margin pixel at (5, 1600) must come out as white, the page's background.
    EXPECT_EQ(page.pixelColor(5, 1600), QColor(Qt::white));
}

TEST(QtPdfFile, DrawsAnOversizedPageWithinThePixelBudget)
{
    const auto file = QtPdfFile::open(samples::pdfWithMediaBox("[0 0 14400 14400]"));
    ASSERT_TRUE(file);
    const QImage page = file->renderPage(0, 2.0);
    ASSERT_FALSE(page.isNull());
    // At scale 2.0 this page would be 28800 pixels square. The drawn image must stay within
    // maxRenderPixels instead.
    EXPECT_LE(qint64(page.width()) * page.height(), QtPdfFile::maxRenderPixels);
}

namespace {

// One row of a table: a designation, then its quantity and unit price in columns of their own,
// or written as one text.
QByteArray tableRowPdf(bool quantityInItsColumn)
{
    // A one-page A4 PDF drawn with an 11-pixel font. The quantity either stands 60 pixels before
    // the price or is joined to it in one string.
    return samples::pdfFromPainter(QPageSize(QPageSize::A4), 1,
                                   [quantityInItsColumn](QPainter &painter, int) {
                                       QFont font(QStringLiteral("DejaVu Sans"));
                                       font.setPixelSize(11);
                                       painter.setFont(font);
                                       painter.drawText(40, 100, QStringLiteral("Lave-vaisselle Bosch"));
                                       if (quantityInItsColumn) {
                                           painter.drawText(380, 100, QStringLiteral("1"));
                                           painter.drawText(440, 100, QStringLiteral("807,50"));
                                       } else {
                                           painter.drawText(380, 100, QStringLiteral("1 807,50"));
                                       }
                                   });
}

} // namespace

// A quantity column read as the price's thousands group would make «1 807,50» of 807,50.
TEST(QtPdfFile, KeepsAQuantityColumnApartFromThePriceBesideIt)
{
    const auto columns = QtPdfFile::open(tableRowPdf(true));
    ASSERT_TRUE(columns);
    // Two spaces mark the column gap, because a single one would read as a thousands separator.
    EXPECT_TRUE(columns->pageText(0).contains(QStringLiteral("1  807,50")))
        << columns->pageText(0).toStdString();
    const auto written = QtPdfFile::open(tableRowPdf(false));
    ASSERT_TRUE(written);
    // Written as one string, the amount keeps its single space.
    EXPECT_TRUE(written->pageText(0).contains(QStringLiteral("Bosch 1 807,50")))
        << written->pageText(0).toStdString();
}

// On a till ticket's monospaced face, the space between digit groups is as wide as a digit.
TEST(QtPdfFile, KeepsTheDigitGroupsOfAMonospacedTotalTogether)
{
    const auto ticket =
        QtPdfFile::open(samples::pdfFromPainter(QPageSize(QPageSize::A4), 1, [](QPainter &painter, int) {
            QFont font(QStringLiteral("DejaVu Sans Mono"));
            font.setPixelSize(9);
            painter.setFont(font);
            painter.drawText(40, 100, QStringLiteral("TOTAL"));
            // With a 9-pixel monospaced face, the space inside '1 198,99' is as wide as a digit,
            // yet it must not be taken for a column gap.
            painter.drawText(160, 100, QStringLiteral("1 198,99"));
        }));
    ASSERT_TRUE(ticket);
    EXPECT_TRUE(ticket->pageText(0).contains(QStringLiteral("TOTAL 1 198,99")))
        << ticket->pageText(0).toStdString();
}
