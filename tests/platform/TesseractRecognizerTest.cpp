#include "platform/ocr/TesseractRecognizer.h"
#include "support/ReceiptSamples.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Loaded once for the tests that recognise, as the application keeps its engines.
TesseractRecognizer &recognizer()
{
    static TesseractRecognizer loaded;
    return loaded;
}

} // namespace

TEST(TesseractRecognizer, ReadsTheInvoiceLines)
{
    const TextRecognizer::Outcome outcome = recognizer().recognize(samples::invoiceImage(2));
    ASSERT_TRUE(outcome.lines) << outcome.failure.toStdString();
    const QString text = outcome.lines->join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("569,89"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("14/03/2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Garantie"))) << text.toStdString();
    for (const QString &line : *outcome.lines)
        EXPECT_FALSE(line.endsWith(QLatin1Char('\n')));
}

TEST(TesseractRecognizer, FindsNothingOnABlankPage)
{
    QImage blank(400, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const TextRecognizer::Outcome outcome = recognizer().recognize(blank);
    ASSERT_TRUE(outcome.lines);
    EXPECT_TRUE(outcome.lines->join(QString()).trimmed().isEmpty());
}

TEST(TesseractRecognizer, SaysWhyWhenTheLanguageDataIsMissing)
{
    QTemporaryDir empty;
    TesseractRecognizer::Settings settings;
    settings.dataPath = empty.path();
    TesseractRecognizer recognizer(settings);
    const TextRecognizer::Outcome outcome = recognizer.recognize(samples::invoiceImage(1));
    EXPECT_FALSE(outcome.lines);
    EXPECT_TRUE(outcome.failure.contains(empty.path()));
}
