// The reader over the real Tesseract, QtPdf and image decoders.

#include "analysis/DocumentTextReader.h"
#include "platform/ocr/ImageFileDecoder.h"
#include "platform/ocr/QtPdfOpener.h"
#include "platform/ocr/TesseractRecognizer.h"
#include "support/ReceiptSamples.h"
#include "support/Succeeded.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Each call of the factory lambda makes a new TesseractRecognizer with the captured settings, and
// the decoder and PDF opener are shared by the reader.
DocumentTextReader::Engines realEngines(TesseractRecognizer::Settings settings = {})
{
    return {std::make_shared<ImageFileDecoder>(), std::make_shared<QtPdfOpener>(),
            [settings] { return std::make_unique<TesseractRecognizer>(settings); }};
}

// The reader is shared by the tests, as the application shares one, so the engine loads once.
DocumentTextReader &reader()
{
    static DocumentTextReader shared(realEngines());
    return shared;
}

// Starts a request on a local receiver and spins the event loop for up to 60 s until the callback
// fires. On timeout it records a failure and returns empty text, so the caller's checks still run.
// The receiver lives until the return, so a delivery can still reach it.
template <typename Start> DocumentText awaited(Start start)
{
    QObject receiver;
    std::optional<DocumentText> result;
    start(&receiver, [&](const DocumentText &text) { result = text; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 60000));
    return result.value_or(DocumentText(QString()));
}

DocumentText pdfText(const QByteArray &bytes)
{
    return awaited([&](QObject *receiver, DocumentTextReader::Callback callback) {
        reader().extractPDFText(bytes, receiver, std::move(callback));
    });
}

DocumentText imageText(const QByteArray &bytes)
{
    return awaited([&](QObject *receiver, DocumentTextReader::Callback callback) {
        reader().recognizeText(bytes, receiver, std::move(callback));
    });
}

// Turns an error into a recorded failure and an empty string, so the text checks that follow fail
// with it.
QString textOf(const DocumentText &result)
{
    EXPECT_TRUE(result.ok()) << "an error instead of text";
    return result ? *result : QString();
}

// Looks for an amount, a date and the word «Garantie» from the sample invoice, with the whole text
// printed on failure.
void expectInvoiceFacts(const QString &text)
{
    EXPECT_TRUE(text.contains(QStringLiteral("569,89"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("14/03/2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Garantie"))) << text.toStdString();
}

} // namespace

TEST(DocumentTextReaderLibraries, GivesTheTextOfATextPdf)
{
    const QString text = textOf(pdfText(samples::invoicePdf()));
    expectInvoiceFacts(text);
    // PDF text ends each page with a line break and holds no carriage return.
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
}

TEST(DocumentTextReaderLibraries, RecognisesAnImageOnlyPdf)
{
    // Text recognised from a PDF that holds only images also ends with a page break.
    const QString text = textOf(pdfText(samples::imageOnlyPdf(samples::invoiceImage(2), 1)));
    expectInvoiceFacts(text);
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
}

TEST(DocumentTextReaderLibraries, RecognisesAJpegTurnedByItsExifOrientation)
{
    // The sample is stored sideways and only reads if its orientation tag is applied. Unlike PDF
    // pages, a recognised image has no final break and no blank lines.
    const QString text = textOf(imageText(samples::jpegStoredSideways(samples::invoiceImage(2))));
    expectInvoiceFacts(text);
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    EXPECT_FALSE(text.contains(QStringLiteral("\n\n")));
}

TEST(DocumentTextReaderLibraries, GivesEmptyTextForAPdfWithoutPages)
{
    // A PDF with no pages is empty text, not an error.
    EXPECT_EQ(pdfText(samples::zeroPagePdf()), DocumentText(QString()));
}

struct BadPdfCase {
    const char *name;
    QByteArray bytes;
};

class BadPdf : public ::testing::TestWithParam<BadPdfCase> {};

TEST_P(BadPdf, IsAnInvalidPdf)
{
    EXPECT_EQ(pdfText(GetParam().bytes), DocumentText(OCRError::invalidPDF));
}

// An empty file, the first 500 bytes of a good PDF, a bare header and an encrypted PDF all give
// invalidPDF. The last lambda names each case from its name field.
INSTANTIATE_TEST_SUITE_P(Bytes, BadPdf,
                         ::testing::Values(BadPdfCase{"Empty", QByteArray()},
                                           BadPdfCase{"Truncated", samples::invoicePdf().left(500)},
                                           BadPdfCase{"Corrupt",
                                                      QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog")},
                                           BadPdfCase{"Encrypted", samples::encryptedPdf()}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DocumentTextReaderLibraries, RefusesAPictureThatDoesNotDecode)
{
    // Bytes that start like a PNG but do not decode give invalidImage, not an OCR failure.
    EXPECT_EQ(imageText(QByteArray("\x89PNG\r\n\x1a\n broken", 16)), DocumentText(OCRError::invalidImage));
}

TEST(DocumentTextReaderLibraries, FailsWhenTheLanguageDataIsMissing)
{
    // Pointing dataPath at an empty temporary folder leaves Tesseract without language data.
    // readImage returns its result directly, with no callback.
    QTemporaryDir empty;
    TesseractRecognizer::Settings settings;
    settings.dataPath = empty.path();
    DocumentTextReader withoutData(realEngines(settings));
    EXPECT_EQ(withoutData.readImage(samples::encoded(samples::invoiceImage(1), "PNG")),
              DocumentText(OCRError::ocrFailed));
}
