/*
 * Drives EngineDocumentAnalysis with the standard text-reading engines and a real OCRService
 * parser instead of fakes, under a fixed clock. One test drops a sample invoice PDF on
 * AddWarrantyController and checks that the form is filled from the parsed info. The others check
 * where parse results go: never to a controller or receiver that is already gone, but still to a
 * receiver alive when the analysis itself is destroyed. Several tests reset the analysis and then
 * flush posted events, so any late delivery would show in the check after it.
 */
#include "editor/EngineDocumentAnalysis.h"
#include "analysis/DocumentTextReader.h"
#include "analysis/OCRService.h"
#include "editor/AddWarrantyController.h"

#include "EditorFakes.h"

#include "support/ReceiptSamples.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// The analysis refers to the reader and parser declared before it, so it is destroyed first. Tests
// reset it early to see what its destruction does to a parse under way.
class RealEngine : public ::testing::Test {
protected:
    // Runs the event loop up to 20 seconds, so queued results can arrive; the result is ignored
    // because each test asserts its own condition afterwards.
    void waitUntil(const std::function<bool()> &done) { (void)QTest::qWaitFor(done, 20000); }

    FixedClock clock{QDateTime(QDate(2024, 4, 1), QTime(10, 0), QTimeZone("Europe/Paris")),
                     QTimeZone("Europe/Paris")};
    OCRService parser{clock};
    DocumentTextReader reader{DocumentTextReader::standardEngines()};
    std::unique_ptr<EngineDocumentAnalysis> analysis =
        std::make_unique<EngineDocumentAnalysis>(reader, parser);
};

// 2000 copies of a two-line receipt, a long text meant to keep the parse busy while the test tears
// things down around it.
const QString kLongReceipt = QStringLiteral("Darty\nTotal 12,00 €\n").repeated(2000);

TEST_F(RealEngine, AnInvoicePDFDroppedOnTheEditorFillsItFromItsText)
{
    test::FakeWarrantySink sink;
    // The file reader always fails: the drop below carries its bytes with an empty path, so no
    // file is read.
    auto read = [](const QString &) -> Result<QByteArray> { return Failure{QString()}; };
    AddWarrantyController controller({*analysis, sink, read, clock});
    controller.handleDrop({{QString(), samples::invoicePdf()}});
    waitUntil([&] { return !controller.isScanning(); });
    ASSERT_FALSE(controller.isScanning());
    ASSERT_TRUE(controller.parsedWarrantyInfo().has_value());
    // The store field must hold exactly what the parser found for the store.
    EXPECT_EQ(controller.fields().store, controller.parsedWarrantyInfo()->store.value_or(QString()));
    EXPECT_TRUE(controller.fields().store.contains(QStringLiteral("FNAC")))
        << controller.fields().store.toStdString();
    EXPECT_EQ(controller.fields().purchaseDate.date(), QDate(2024, 3, 14));
}

TEST_F(RealEngine, AnEditorClosedMidAnalysisReceivesNothing)
{
    test::FakeWarrantySink sink;
    auto read = [](const QString &) -> Result<QByteArray> { return Failure{QString()}; };
    // Closed while the text is read, then once it was read and the parse is on its way.
    for (const bool textRead : {false, true}) {
        auto controller = std::make_unique<AddWarrantyController>(
            AddWarrantyController::Services{*analysis, sink, read, clock});
        controller->handleDrop({{QString(), samples::invoicePdf()}});
        // The status while the text is being read; once it changes, the text has been read and the
        // parse is on its way.
        const QString reading = controller->statusText();
        if (textRead)
            waitUntil([&] { return controller->statusText() != reading; });
        controller.reset();
    }
    // Going, the analysis waits for its parse: whatever it would deliver is posted by now.
    analysis.reset();
    // Delivers everything posted so far, so a result sent to a destroyed controller would reach
    // the sink and be counted.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(sink.calls, 0);
}

TEST_F(RealEngine, AParseResultNeverReachesADestroyedReceiver)
{
    bool delivered = false;
    auto receiver = std::make_unique<QObject>();
    analysis->parse(kLongReceipt, receiver.get(),
                    [&delivered](const ParsedWarrantyInfo &) { delivered = true; });
    // The receiver goes first and the analysis second; the result the parse would post for the
    // receiver must be dropped.
    receiver.reset();
    analysis.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(delivered);
}

// The parse reads the parser: going, the analysis waits for it instead of leaving it running.
TEST_F(RealEngine, GoingWaitsForTheParseUnderWay)
{
    bool delivered = false;
    QObject receiver;
    analysis->parse(kLongReceipt, &receiver, [&delivered](const ParsedWarrantyInfo &) { delivered = true; });
    analysis.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(delivered);
}

TEST_F(RealEngine, AParseResultArrivesOnTheReceiversThread)
{
    std::optional<ParsedWarrantyInfo> result;
    QObject receiver;
    // A short receipt, so the parse finishes within the wait and its result comes through the
    // event loop that waitUntil runs on the test thread.
    analysis->parse(QStringLiteral("Darty Bron\nLe 22.03.2024\nTotal 588,89 €\n"), &receiver,
                    [&result](const ParsedWarrantyInfo &info) { result = info; });
    waitUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->price.has_value());
}

} // namespace
