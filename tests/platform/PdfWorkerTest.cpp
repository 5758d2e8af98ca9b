/*
 * Tests the PDF worker at three levels: PdfWorkerProtocol's encoding of requests and replies,
 * PdfWorkerJob run in this process against a time budget, and PdfWorker running a separate
 * process, directly or through IsolatedPdfOpener and IsolatedPdfFile. The process fixture finds
 * the real worker for normal and hostile PDFs. It can also write a shell script that records each
 * start and then sleeps, to test deadlines and the refusal to retry. Each failure comes back as a
 * value: no message for damaged bytes, opened false for an unreadable document, and an Unanswered
 * error for a missing or silent worker.
 */
#include "platform/pdf/PdfWorker.h"
#include "platform/pdf/IsolatedPdfFile.h"
#include "platform/pdf/IsolatedPdfOpener.h"
#include "platform/pdf/PdfWorkerJob.h"
#include "support/HostilePdfs.h"
#include "support/ReceiptSamples.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace std::chrono_literals;

TEST(PdfWorkerProtocol, RequestsAndRepliesTravelWhole)
{
    PdfWorkerRequest request;
    request.task = PdfWorkerRequest::Task::render;
    request.page = 3;
    request.pages = 7;
    request.scale = 1.5;
    request.side = 160;
    // The length of 23 is given explicitly so that the embedded NUL and the bytes after it stay in
    // the array and must survive the round trip.
    request.pdf = QByteArray("%PDF-1.4 bytes\0with nul", 23);
    const auto decoded = PdfWorkerProtocol::decodeRequest(PdfWorkerProtocol::encode(request));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->task, request.task);
    EXPECT_EQ(decoded->page, 3);
    EXPECT_EQ(decoded->pages, 7);
    EXPECT_EQ(decoded->scale, 1.5);
    EXPECT_EQ(decoded->side, 160);
    EXPECT_EQ(decoded->pdf, request.pdf);

    PdfWorkerReply reply;
    reply.opened = true;
    reply.pageCount = 2;
    // The empty second text must come back as an entry of its own, keeping the list at two items.
    reply.texts = {QStringLiteral("Facture n° 12"), QString()};
    reply.image = QImage(3, 2, QImage::Format_RGB32);
    reply.image.fill(Qt::blue);
    const auto back = PdfWorkerProtocol::decodeReply(PdfWorkerProtocol::encode(reply));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->opened);
    EXPECT_EQ(back->pageCount, 2);
    EXPECT_EQ(back->texts, reply.texts);
    EXPECT_EQ(back->image, reply.image);
}

TEST(PdfWorkerProtocol, RefusesDamagedMessages)
{
    PdfWorkerReply reply;
    reply.opened = true;
    reply.image = QImage(40, 40, QImage::Format_RGB32);
    const QByteArray whole = PdfWorkerProtocol::encode(reply);
    // The replaced eight bytes are the image's width and height. decodeReply must refuse such a
    // size rather than trust it.
    QByteArray hugeImage = PdfWorkerProtocol::encode(PdfWorkerReply{});
    // The image's size is the last thing before its rows: claim 100000 × 100000 pixels.
    hugeImage.chop(8);
    hugeImage += QByteArray::fromHex("000186a0000186a0");
    // The damaged inputs are empty bytes, a reply one byte short, its first 10 bytes, bytes with
    // the wrong content, the oversized image, and an encoded request read as a reply.
    const QList<QByteArray> damaged{{},
                                    whole.left(whole.size() - 1),
                                    whole.left(10),
                                    QByteArray("KPRL garbage"),
                                    hugeImage,
                                    PdfWorkerProtocol::encode(PdfWorkerRequest{})};
    for (const QByteArray &bytes : damaged)
        EXPECT_FALSE(PdfWorkerProtocol::decodeReply(bytes)) << bytes.toHex().left(60).toStdString();
    EXPECT_FALSE(PdfWorkerProtocol::decodeRequest(whole));
}

// A busy machine shows fewer pages, never none: the check ends at its time as at its pixels.
TEST(PdfWorkerJob, TheCheckEndsAtItsTimeWithTheFirstPageChecked)
{
    PdfWorkerRequest request;
    request.task = PdfWorkerRequest::Task::check;
    request.pages = 500;
    request.scale = 0.25;
    request.pdf = samples::manyPagePdf(40);
    // With a 0 ms budget one page is still checked, while 60 s reaches all 40. Asking for 500
    // pages shows the count stops at the document's own length.
    for (const auto &[time, checked] : {std::pair{0ms, 1}, std::pair{std::chrono::milliseconds(60s), 40}}) {
        const PdfWorkerReply reply = PdfWorkerJob::run(request, time);
        EXPECT_TRUE(reply.opened);
        EXPECT_EQ(reply.pageCount, 40);
        EXPECT_EQ(reply.checkedPages, checked) << time.count() << " ms";
    }
}

class PdfWorkerProcess : public ::testing::Test {
protected:
    // A stand-in worker that records each start and never answers.
    QString silentWorker()
    {
        const QString path = m_dir.filePath(QStringLiteral("silent-worker"));
        QFile script(path);
        script.open(QIODevice::WriteOnly);
        // exec swaps the shell for sleep, so the process stays alive for 30 s without answering
        // unless it is killed.
        script.write("#!/bin/sh\necho started >> '" + m_dir.filePath(QStringLiteral("starts")).toUtf8() +
                     "'\nexec sleep 30\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Each start adds one line. If the file was never written, open fails, readAll is empty, and
    // the count is 0.
    int starts() const
    {
        QFile file(m_dir.filePath(QStringLiteral("starts")));
        file.open(QIODevice::ReadOnly);
        return int(file.readAll().count('\n'));
    }

    QTemporaryDir m_dir;
    PdfWorker m_worker{PdfWorker::locate(), PdfWorker::Limits{}};
};

TEST_F(PdfWorkerProcess, ReadsTheTextAndDrawsThePagesOfANormalDocument)
{
    const IsolatedPdfOpener opener(m_worker, 200);
    const auto file = opener.open(samples::invoicePdf());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->pageCount(), 1);
    EXPECT_TRUE(file->pageText(0).contains(QStringLiteral("FNAC Paris Ternes")))
        << file->pageText(0).toStdString();
    EXPECT_FALSE(file->pageText(0).contains(QLatin1Char('\r')));
    const QImage page = file->renderPage(0, 2.0);
    // 1190 × 1684 is twice 595 × 842, the scale of 2.0 applied to the page.
    EXPECT_EQ(page.size(), QSize(1190, 1684));
    EXPECT_EQ(page.pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(PdfWorkerProcess, DrawsTheFirstPageWithinTheThumbnailBox)
{
    PdfWorkerRequest request;
    request.task = PdfWorkerRequest::Task::thumbnail;
    request.side = 160;
    request.pdf = samples::invoicePdf();
    const PdfWorker::Outcome outcome = m_worker.run(request);
    ASSERT_TRUE(outcome.ok());
    ASSERT_TRUE(outcome->opened);
    // The portrait page fills the 160 box by its height, so its width must come out smaller.
    EXPECT_EQ(outcome->image.height(), 160);
    EXPECT_LT(outcome->image.width(), 160);
}

TEST_F(PdfWorkerProcess, BytesThatAreNoPdfAnswerThatTheyDoNotOpen)
{
    // Both a bare header and a truncated real file must give a worker that answered (ok) but did
    // not open, and the opener must give no file.
    for (const QByteArray &bytes : {QByteArray("%PDF-1.4 not really"), samples::invoicePdf().left(300)}) {
        PdfWorkerRequest request;
        request.pdf = bytes;
        const PdfWorker::Outcome outcome = m_worker.run(request);
        ASSERT_TRUE(outcome.ok());
        EXPECT_FALSE(outcome->opened);
        EXPECT_FALSE(IsolatedPdfOpener(m_worker, 200).open(bytes));
    }
}

// A million drawings in a few kilobytes: the worker is stopped, the caller gets no document.
TEST_F(PdfWorkerProcess, NestedFormObjectsAreStoppedAtTheLimits)
{
    for (const bool withText : {false, true}) {
        QElapsedTimer clock;
        clock.start();
        // Both variants must be refused, and each within 11 s, so the limits end the work instead
        // of letting it run its course.
        EXPECT_FALSE(IsolatedPdfOpener(m_worker, 200).open(samples::nestedFormPdf(6, withText)));
        EXPECT_LE(clock.elapsed(), 11'000);
    }
}

TEST_F(PdfWorkerProcess, AWorkerThatNeverAnswersIsKilledAtTheDeadline)
{
    const PdfWorker worker(silentWorker(), {768, 300ms});
    QElapsedTimer clock;
    clock.start();
    const PdfWorker::Outcome outcome = worker.run(PdfWorkerRequest{});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), PdfWorker::Unanswered::exceeded);
    // Finishing well under 3000 ms shows the worker was killed near its 300 ms deadline, not left
    // to the script's 30 s sleep.
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(PdfWorkerProcess, APageThatExceededTheLimitsIsNeverTriedAgain)
{
    const PdfWorker worker(silentWorker(), {768, 200ms});
    const IsolatedPdfFile file(worker, samples::invoicePdf(), 3, {});
    // Four renders of three pages, page 0 twice, all come back null, and only one start is
    // recorded. After the first page exceeded the limits, no later render launched the worker
    // again.
    for (int page : {0, 1, 2, 0})
        EXPECT_TRUE(file.renderPage(page, 2.0).isNull());
    EXPECT_EQ(starts(), 1);
}

TEST_F(PdfWorkerProcess, AMissingWorkerIsReportedUnavailable)
{
    const PdfWorker worker(m_dir.filePath(QStringLiteral("no-such-worker")), {});
    const PdfWorker::Outcome outcome = worker.run(PdfWorkerRequest{});
    ASSERT_FALSE(outcome.ok());
    // A path with no executable behind it is reported as unavailable, which is kept apart from a
    // worker that ran past its limits.
    EXPECT_EQ(outcome.error(), PdfWorker::Unanswered::unavailable);
}
