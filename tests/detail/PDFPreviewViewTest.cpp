#include "attachments/PDFPreviewView.h"
#include "attachments/PdfFitBudget.h"
#include "platform/ocr/OCRError.h"

#include "AttachmentSamples.h"
#include "support/HostilePdfs.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Outside bytes are checked by the PDF worker before they are shown.
bool checked(const PDFPreviewView &view)
{
    return QTest::qWaitFor([&] { return !view.isChecking(); }, 15000);
}

} // namespace

TEST(PDFPreviewView, ShowsAllPagesInOneScrollScaledToTheWidth)
{
    PDFPreviewView view(makePdf(3));
    ASSERT_TRUE(checked(view));
    ASSERT_TRUE(view.hasDocument());
    EXPECT_EQ(view.document()->pageCount(), 3);
    EXPECT_EQ(view.pdfView()->pageMode(), QPdfView::PageMode::MultiPage);
    EXPECT_EQ(view.pdfView()->zoomMode(), QPdfView::ZoomMode::FitToWidth);
}

TEST(PDFPreviewView, BytesThatAreNoPdfLeaveABlackEmptyViewer)
{
    PDFPreviewView view(QByteArray("%PDF-1.4 not really"));
    view.resize(300, 200);
    ASSERT_TRUE(checked(view));
    EXPECT_FALSE(view.hasDocument());
    EXPECT_FALSE(view.isShowingError());
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(150, 100), QColor(Qt::black));
}

TEST(PDFPreviewView, KeepsTheFirstDocumentWhenGivenOtherBytes)
{
    PDFPreviewView view(makePdf(3));
    ASSERT_TRUE(checked(view));
    view.setData(makePdf(1));
    ASSERT_TRUE(checked(view));
    EXPECT_EQ(view.document()->pageCount(), 3);
}

TEST(PDFPreviewView, ShowsValidBytesThatFollowInvalidOnes)
{
    PDFPreviewView view{QByteArray()};
    view.setData(QByteArray("garbage"));
    EXPECT_FALSE(view.hasDocument());
    view.setData(makePdf(2));
    ASSERT_TRUE(checked(view));
    ASSERT_TRUE(view.hasDocument());
    EXPECT_EQ(view.document()->pageCount(), 2);
}

// The viewer renders pages on its own thread from the bytes it holds; going away in the
// middle of that must neither crash nor read freed bytes (the sanitizer build sees it).
TEST(PDFPreviewView, CanBeDestroyedWhilePagesAreBeingDrawn)
{
    const QByteArray pdf = makePdf(5);
    for (int round = 0; round < 5; ++round) {
        auto view = std::make_unique<PDFPreviewView>(pdf, nullptr, PDFPreviewView::Origin::ours);
        view->resize(400, 600);
        view->show();
        QCoreApplication::processEvents();
        view.reset();
    }
    SUCCEED();
}

namespace {

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

} // namespace

// The page passes the worker's small drawing, but fitted to the width it would be drawn with over
// a billion pixels: the viewer says it cannot read it, as for any unreadable PDF.
TEST(PDFPreviewView, APageTooLargeAtTheWidthShownIsRefusedNotDrawn)
{
    const QByteArray pdf = samples::tallNarrowPagePdf();
    ASSERT_LT(pdf.size(), 1024);
    const qint64 before = residentKiB();
    for (const auto origin : {PDFPreviewView::Origin::outside, PDFPreviewView::Origin::ours}) {
        PDFPreviewView view(pdf, nullptr, origin);
        view.resize(600, 500);
        view.show();
        ASSERT_TRUE(checked(view));
        QTest::qWait(200);
        EXPECT_TRUE(view.isShowingError());
        EXPECT_FALSE(view.hasDocument());
        EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("pdfErrorLabel"))->text(),
                  errorDescription(OCRError::invalidPDF));
    }
    // Drawn, the page took gigabytes.
    EXPECT_LT(residentKiB() - before, 512 * 1024);
}

// An ordinary page stays within the budget however the window is sized, and a narrow-enough page
// only fails once the view grows past what its budget allows.
TEST(PDFPreviewView, TheBudgetFollowsTheWidthTheViewShows)
{
    const QSizeF a4(595, 842);
    EXPECT_TRUE(PdfFitBudget::fits(a4, {1200, 96.0 / 72, 2.0}));
    const QSizeF receipt(227, 2835); // 8 cm by 1 m
    EXPECT_TRUE(PdfFitBudget::fits(receipt, {500, 96.0 / 72, 1.0}));
    EXPECT_FALSE(PdfFitBudget::fits(receipt, {2500, 96.0 / 72, 2.0}));
    EXPECT_FALSE(PdfFitBudget::fits(QSizeF(4, 14400), {600, 96.0 / 72, 1.0}));
    EXPECT_FALSE(PdfFitBudget::fits(QSizeF(0.1, 800), {600, 96.0 / 72, 1.0}));

    PDFPreviewView view(makePdf(2), nullptr, PDFPreviewView::Origin::ours);
    view.resize(1400, 900);
    view.show();
    ASSERT_TRUE(checked(view));
    QTest::qWait(50);
    EXPECT_TRUE(view.hasDocument());
    EXPECT_FALSE(view.isShowingError());
}
