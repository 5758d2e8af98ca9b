/*
 * Checks DocumentTextReader against fake engines: a FakeDecoder, a FakePdfOpener whose pages and
 * log the fixture sets and reads, and FakeRecognizers driven by m_script, which maps an image's
 * key to its lines and counts engines made, runs under way and peak concurrency. The reader is
 * built lazily, so each test fills m_script and the pages before the first request. delivered
 * starts one request, waits for its callback, then checks it came once, on the main thread. The
 * tests cover how lines and pages are joined, the error kinds, the page limits, the cap on
 * concurrent recognitions, reuse of loaded engines, and tearing down with receivers gone or
 * recognitions still running.
 */
#include "analysis/DocumentTextReader.h"
#include "FakeOcrEngines.h"
#include "support/Succeeded.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::fakes;

namespace {

class DocumentTextReaderTest : public ::testing::Test {
protected:
    // Built on first use, so the script and pages a test sets up come first. Tests that reset
    // m_reader destroy it and whatever it is running.
    DocumentTextReader &reader()
    {
        if (!m_reader) {
            m_reader = std::make_unique<DocumentTextReader>(
                DocumentTextReader::Engines{std::make_shared<FakeDecoder>(), m_pdfs,
                                            [this] { return std::make_unique<FakeRecognizer>(m_script); }});
        }
        return *m_reader;
    }

    // Starts one request and waits for its single delivery, checking where and how often it came.
    template <typename Start> DocumentText delivered(Start start)
    {
        QObject receiver;
        int calls = 0;
        std::optional<DocumentText> result;
        start(&receiver, [&](const DocumentText &text) {
            // Every callback must run on the application's main thread, even though recognition
            // runs elsewhere.
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            ++calls;
            result = text;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 10000));
        // Once the reader is idle, a second delivery would be posted already.
        reader().waitForDone();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(calls, 1);
        return result.value_or(DocumentText(QString()));
    }

    DocumentText image(const QByteArray &bytes)
    {
        return delivered([&](QObject *receiver, DocumentTextReader::Callback callback) {
            reader().recognizeText(bytes, receiver, std::move(callback));
        });
    }

    // Pages are stored in the shared opener before the request, which reads them when the reader
    // opens the bytes; «pdf» is only a default payload.
    DocumentText pdf(QList<FakePage> pages, const QByteArray &bytes = "pdf")
    {
        m_pdfs->pages = std::move(pages);
        return delivered([&](QObject *receiver, DocumentTextReader::Callback callback) {
            reader().extractPDFText(bytes, receiver, std::move(callback));
        });
    }

    // Default pages carry no text, so the reader has to draw and recognise them.
    static QList<FakePage> imagePages(int count) { return QList<FakePage>(count, FakePage{}); }

    // A drawn page N is keyed «page N» in the script and reads as «pN», so the output shows which
    // pages were recognised and in what order.
    void scriptPages(int count)
    {
        for (int page = 1; page <= count; ++page)
            m_script.lines[QStringLiteral("page %1").arg(page)] = {QStringLiteral("p%1").arg(page)};
    }

    Script m_script;
    // Shared with the reader, so the test can change pages and read the opener's log after the
    // reader is built.
    std::shared_ptr<FakePdfOpener> m_pdfs = std::make_shared<FakePdfOpener>();
    std::unique_ptr<DocumentTextReader> m_reader;
};

DocumentText text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST_F(DocumentTextReaderTest, JoinsRecognisedLinesWithoutBlankLinesOrAFinalBreak)
{
    // The empty and whitespace-only lines are dropped, the rest are joined with «\n», and no break
    // follows the last.
    m_script.lines[QStringLiteral("receipt")] = {QStringLiteral("Magasin"), QString(), QStringLiteral("  "),
                                                 QStringLiteral("Total"), QStringLiteral("12,50")};
    EXPECT_EQ(image("receipt"), text("Magasin\nTotal\n12,50"));
}

TEST_F(DocumentTextReaderTest, GivesEmptyTextForAPictureWithoutText)
{
    // A key scripted with no lines gives empty text, not an error.
    m_script.lines[QStringLiteral("wall")] = {};
    EXPECT_EQ(image("wall"), text(""));
}

TEST_F(DocumentTextReaderTest, RefusesAPictureThatDoesNotDecode)
{
    EXPECT_EQ(image("undecodable"), DocumentText(OCRError::invalidImage));
}

// The engine is taken before the picture decodes, so that it loads meanwhile; a picture that
// does not decode must still give it back, or the reader runs out of engines.
TEST_F(DocumentTextReaderTest, GivesTheEngineBackWhenAPictureDoesNotDecode)
{
    m_script.lines[QStringLiteral("receipt")] = {QStringLiteral("Total 12,50")};
    // One more failure than there are engine slots: if a failed decode kept its engine, the pool
    // would be empty by now. The request that follows succeeds, and just one engine was ever made.
    for (int attempt = 0; attempt < DocumentTextReader::maxConcurrentRecognitions + 1; ++attempt)
        EXPECT_EQ(image("undecodable"), DocumentText(OCRError::invalidImage));
    EXPECT_EQ(image("receipt"), text("Total 12,50"));
    EXPECT_EQ(m_script.enginesMade, 1);
}

TEST_F(DocumentTextReaderTest, ReportsAnEngineThatCannotRun)
{
    // A key missing from the script makes the fake engine fail, reported as ocrFailed.
    EXPECT_EQ(image("unscripted"), DocumentText(OCRError::ocrFailed));
}

TEST_F(DocumentTextReaderTest, RefusesBytesThatDoNotOpenAsAPdf)
{
    EXPECT_EQ(pdf({}, "not a pdf"), DocumentText(OCRError::invalidPDF));
}

TEST_F(DocumentTextReaderTest, GivesThePagesOwnTextEachFollowedByABreak)
{
    // The empty first page adds nothing, each other page is followed by a break, and because the
    // PDF has text, no page is drawn.
    EXPECT_EQ(pdf({{QString()}, {QStringLiteral("Facture\nTotal 12,50")}, {QStringLiteral("Merci")}}),
              text("Facture\nTotal 12,50\nMerci\n"));
    EXPECT_EQ(m_pdfs->log.pagesDrawn, 0);
}

TEST_F(DocumentTextReaderTest, GivesEmptyTextForAPdfWithoutPages)
{
    EXPECT_EQ(pdf({}), text(""));
}

TEST_F(DocumentTextReaderTest, ReadsTheTextOfTheFirstTwoHundredPagesOnly)
{
    // 5000 pages of «x» give «x\n» for each page read, so the length is twice maxTextPages and no
    // more pages are read.
    const DocumentText result = pdf(QList<FakePage>(5000, FakePage{QStringLiteral("x")}));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->size(), 2 * DocumentTextReader::maxTextPages);
    EXPECT_EQ(m_pdfs->log.textsRead, DocumentTextReader::maxTextPages);
}

TEST_F(DocumentTextReaderTest, RecognisesPagesWhoseTextIsOnlyWhiteSpace)
{
    scriptPages(2);
    // Whitespace-only page text counts as no text, so both pages are drawn and recognised.
    EXPECT_EQ(pdf({{QStringLiteral(" \n")}, {QStringLiteral("\t")}}), text("p1\np2\n"));
}

TEST_F(DocumentTextReaderTest, RecognisesTheFirstFivePagesOfAnImageOnlyPdfOnly)
{
    scriptPages(12);
    // Of 12 image pages, only the first maxRecognizedPages are drawn.
    EXPECT_EQ(pdf(imagePages(12)), text("p1\np2\np3\np4\np5\n"));
    EXPECT_EQ(m_pdfs->log.pagesDrawn, DocumentTextReader::maxRecognizedPages);
}

TEST_F(DocumentTextReaderTest, JoinsPagesInPageOrderWhateverOrderTheyFinishIn)
{
    scriptPages(3);
    // Page 1 finishes last and page 2 after page 3, yet the text stays in page order.
    m_script.delayMs[QStringLiteral("page 1")] = 150;
    m_script.delayMs[QStringLiteral("page 2")] = 60;
    EXPECT_EQ(pdf(imagePages(3)), text("p1\np2\np3\n"));
}

TEST_F(DocumentTextReaderTest, RunsAtMostTwoRecognitionsAtOnce)
{
    // Two five-page PDFs and two photos are queued at once, each recognition taking 30 ms. The
    // peak must reach the cap exactly, and no more engines than the cap are made.
    scriptPages(5);
    for (int page = 1; page <= 5; ++page)
        m_script.delayMs[QStringLiteral("page %1").arg(page)] = 30;
    m_script.delayMs[QStringLiteral("photo")] = 30;
    m_script.lines[QStringLiteral("photo")] = {QStringLiteral("photo")};
    QObject receiver;
    int done = 0;
    auto count = [&](const DocumentText &) { ++done; };
    m_pdfs->pages = imagePages(5);
    reader().extractPDFText("pdf", &receiver, count);
    reader().extractPDFText("pdf", &receiver, count);
    reader().recognizeText("photo", &receiver, count);
    reader().recognizeText("photo", &receiver, count);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done == 4; }, 10000));
    EXPECT_EQ(m_script.mostAtOnce, DocumentTextReader::maxConcurrentRecognitions);
    EXPECT_LE(m_script.enginesMade, DocumentTextReader::maxConcurrentRecognitions);
}

TEST_F(DocumentTextReaderTest, SkipsPagesThatCannotBeDrawn)
{
    scriptPages(3);
    EXPECT_EQ(pdf({{}, {QString(), false}, {}}), text("p1\np3\n"));
}

TEST_F(DocumentTextReaderTest, GivesEmptyTextWhenEveryPageFails)
{
    EXPECT_EQ(pdf(imagePages(3)), text(""));
}

TEST_F(DocumentTextReaderTest, KeepsEnginesLoadedBetweenDocuments)
{
    m_script.lines[QStringLiteral("a")] = {QStringLiteral("a")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(image("a"), text("a"));
    EXPECT_EQ(m_script.enginesMade, 1);
}

TEST_F(DocumentTextReaderTest, NeverDeliversToAReceiverThatIsGone)
{
    QSemaphore receiverGone;
    m_script.lines[QStringLiteral("slow")] = {QStringLiteral("late")};
    // The recognition blocks in whileRunning until the receiver's scope has closed, so its result
    // comes after the receiver is gone.
    m_script.whileRunning = [&] { receiverGone.acquire(); };
    bool called = false;
    {
        QObject receiver;
        reader().recognizeText("slow", &receiver, [&](const DocumentText &) { called = true; });
    }
    receiverGone.release();
    m_reader.reset(); // waits for the recognition to end
    // Flushes posted events so a queued delivery would have run before called is checked.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

TEST_F(DocumentTextReaderTest, SurvivesACallbackThatDeletesItsReceiver)
{
    m_script.lines[QStringLiteral("a")] = {QStringLiteral("a")};
    auto *receiver = new QObject;
    bool called = false;
    // The callback deletes its own receiver, and the test passes if nothing touches it afterwards;
    // deferred deletions are flushed at the end.
    reader().recognizeText("a", receiver, [&](const DocumentText &) {
        called = true;
        delete receiver;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return called; }, 10000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Quitting while a long recognition runs: the reader stops it rather than waiting it out, and
// documents not yet begun are never read.
TEST_F(DocumentTextReaderTest, GoingStopsTheRecognitionsUnderWayAndDropsTheRest)
{
    // Each «endless» recognition runs until it is told to stop, and «later» waits behind them for
    // a free slot.
    m_script.endless = {QStringLiteral("endless")};
    m_script.lines[QStringLiteral("later")] = {QStringLiteral("later")};
    QObject receiver;
    QList<DocumentText> delivered;
    auto keep = [&](const DocumentText &text) { delivered.append(text); };
    for (int i = 0; i < DocumentTextReader::maxConcurrentRecognitions; ++i)
        reader().recognizeText("endless", &receiver, keep);
    reader().recognizeText("later", &receiver, keep);
    // Waits until every slot runs an endless recognition, so «later» is certainly still queued.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_script.running == DocumentTextReader::maxConcurrentRecognitions; }, 10000));
    // Destroying the reader stops both running recognitions, each of which delivers ocrFailed, and
    // drops «later» without ever starting it.
    m_reader.reset();
    EXPECT_EQ(m_script.stopsObeyed, DocumentTextReader::maxConcurrentRecognitions);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(m_script.begun.contains(QStringLiteral("later")));
    EXPECT_EQ(delivered, QList<DocumentText>(DocumentTextReader::maxConcurrentRecognitions,
                                             DocumentText(OCRError::ocrFailed)));
}
