#include "attachments/PDFPreviewView.h"
#include "attachments/PdfFitBudget.h"
#include "attachments/PdfPageLayout.h"
#include "attachments/PdfPagesView.h"

#include "platform/BackgroundWork.h"
#include "platform/ocr/OCRError.h"

#include "AttachmentSamples.h"
#include "support/HostilePdfs.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QSizeF>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Outside bytes are checked by the PDF worker before they are shown.
bool checked(const PDFPreviewView &view)
{
    return QTest::qWaitFor([&] { return !view.isChecking(); }, 15000);
}

} // namespace

// Every strip that meets the view has come from the drawing thread.
bool drawn(const PDFPreviewView &view)
{
    return QTest::qWaitFor([&] { return view.pagesView()->isDrawn(); }, 15000);
}

TEST(PDFPreviewView, ShowsAllPagesInOneScrollScaledToTheWidth)
{
    PDFPreviewView view(makePdf(3));
    view.resize(400, 600);
    view.show();
    ASSERT_TRUE(checked(view));
    ASSERT_TRUE(view.hasDocument());
    EXPECT_EQ(view.pageCount(), 3);
    const PdfPageLayout &layout = view.pagesView()->pageLayout();
    const int width = view.pagesView()->viewport()->width();
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(layout.pageRect(page).width(), width - 2 * PdfPageLayout::margin);
        if (page > 0) {
            EXPECT_GT(layout.pageRect(page).top(), layout.pageRect(page - 1).bottom());
        }
    }
    ASSERT_TRUE(drawn(view));
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 100), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(200, 100), QColor(Qt::white));
}

// A document of which no page can be shown says so in the viewer, never a black area alone.
struct UnshownCase {
    const char *name;
    QByteArray pdf;
};

class UnshownDocument : public ::testing::TestWithParam<UnshownCase> {};

TEST_P(UnshownDocument, SaysItCannotBeRead)
{
    PDFPreviewView view(GetParam().pdf);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(checked(view));
    EXPECT_FALSE(view.hasDocument());
    EXPECT_TRUE(view.isShowingError());
    EXPECT_FALSE(view.isShowingLoadingSign());
    const auto *error = view.findChild<QLabel *>(QStringLiteral("pdfErrorLabel"));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), errorDescription(OCRError::invalidPDF));
}

INSTANTIATE_TEST_SUITE_P(Documents, UnshownDocument,
                         ::testing::Values(UnshownCase{"NoPdf", QByteArray("%PDF-1.4 not really")},
                                           UnshownCase{"NoPages", samples::zeroPagePdf()},
                                           UnshownCase{"Encrypted", samples::encryptedPdf()}),
                         [](const auto &info) { return std::string(info.param.name); });

// No bytes at all are nothing to say: black, silent, and no sign of work.
TEST(PDFPreviewView, NoBytesLeaveABlackSilentViewer)
{
    PDFPreviewView view{QByteArray()};
    view.resize(300, 200);
    view.show();
    EXPECT_FALSE(view.isChecking());
    EXPECT_FALSE(view.isShowingError());
    EXPECT_FALSE(view.isShowingLoadingSign());
    EXPECT_EQ(view.grab().toImage().pixelColor(150, 100), QColor(Qt::black));
}

// A long document shows its first page once that is drawn, with a sign of work until then, and
// its other pages join below without moving what the person is reading.
TEST(PDFPreviewView, ShowsTheFirstPageBeforeTheRestIsChecked)
{
    PDFPreviewView view(samples::manyPagePdf(400));
    QScrollBar *scroll = view.pagesView()->verticalScrollBar();
    // A scroll bar coming into view would narrow the pages and move them.
    view.pagesView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    int firstShown = 0;
    bool checkingWhenFirstShown = false;
    QObject::connect(&view, &PDFPreviewView::pagesShown, &view, [&] {
        if (firstShown > 0)
            return;
        firstShown = view.pageCount();
        checkingWhenFirstShown = view.isChecking();
        // The person reads on before the other pages come.
        scroll->setValue(100);
    });
    view.resize(400, 300);
    view.show();
    EXPECT_TRUE(view.isShowingLoadingSign());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.hasDocument(); }, 15000));
    EXPECT_EQ(firstShown, 1);
    EXPECT_TRUE(checkingWhenFirstShown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isShowingLoadingSign(); }, 15000));
    ASSERT_TRUE(checked(view));
    EXPECT_EQ(view.pageCount(), 400);
    EXPECT_EQ(scroll->value(), 100);
    EXPECT_FALSE(view.isShowingLoadingSign());
    EXPECT_TRUE(view.note().isEmpty());
}

TEST(PDFPreviewView, KeepsTheFirstDocumentWhenGivenOtherBytes)
{
    PDFPreviewView view(makePdf(3));
    ASSERT_TRUE(checked(view));
    view.setData(makePdf(1));
    ASSERT_TRUE(checked(view));
    EXPECT_EQ(view.pageCount(), 3);
}

TEST(PDFPreviewView, ShowsValidBytesThatFollowInvalidOnes)
{
    PDFPreviewView view{QByteArray()};
    view.setData(QByteArray("garbage"));
    EXPECT_FALSE(view.hasDocument());
    view.setData(makePdf(2));
    ASSERT_TRUE(checked(view));
    ASSERT_TRUE(view.hasDocument());
    EXPECT_EQ(view.pageCount(), 2);
}

// The viewer draws pages on the picture threads from the bytes it holds; going away while a page
// is drawn there must neither crash nor hand the drawing to the view that went (the sanitizer
// build sees a freed view touched), and the drawing still ends.
TEST(PDFPreviewView, CanBeDestroyedWhilePagesAreBeingDrawn)
{
    // A page of a hundred thousand tiny drawings: drawing it takes seconds, far longer than the
    // steps below.
    const QByteArray pdf = samples::nestedFormPdf(5);
    auto view = std::make_unique<PDFPreviewView>(pdf, nullptr, PDFPreviewView::Origin::ours);
    view->resize(400, 600);
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->pagesView()->isDrawingStrip(); }, 15000));
    EXPECT_GT(outsideFilePool()->activeThreadCount(), 0);
    view.reset();
    ASSERT_TRUE(outsideFilePool()->waitForDone(120000));
    // What was drawn has nowhere to go: the event loop runs on without it.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(outsideFilePool()->activeThreadCount(), 0);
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

// The colour of the page at `y` rows from the view's top, in the middle of its width.
QColor shownAt(PDFPreviewView &view, int y)
{
    const QImage shot = view.grab().toImage();
    return shot.pixelColor(shot.width() / 2, y);
}

} // namespace

// A page 4 points wide and 14,400 high, fitted to the width, would be drawn over two billion
// pixels at once: it is drawn, strip by strip, within the budget.
TEST(PDFPreviewView, APageFarTallerThanWideIsDrawnWithinTheBudget)
{
    const QByteArray pdf = samples::tallNarrowPagePdf();
    ASSERT_LT(pdf.size(), 1024);
    const qint64 before = residentKiB();
    for (const auto origin : {PDFPreviewView::Origin::outside, PDFPreviewView::Origin::ours}) {
        PDFPreviewView view(pdf, nullptr, origin);
        view.resize(600, 500);
        view.show();
        ASSERT_TRUE(checked(view));
        ASSERT_TRUE(drawn(view));
        EXPECT_FALSE(view.isShowingError());
        EXPECT_TRUE(view.hasDocument());
        EXPECT_GT(view.pagesView()->heldPixels(), 0);
        EXPECT_LE(view.pagesView()->heldPixels(), PdfFitBudget::heldPixels());
        view.pagesView()->verticalScrollBar()->setValue(view.pagesView()->verticalScrollBar()->maximum() / 2);
        ASSERT_TRUE(drawn(view));
        EXPECT_LE(view.pagesView()->heldPixels(), PdfFitBudget::heldPixels());
    }
    // Drawn whole, the page took gigabytes.
    EXPECT_LT(residentKiB() - before, 512 * 1024);
}

// A till receipt 80 mm by 1.13 m, a black band across its top and bottom ends, shown as the
// viewer is widened to a screen's width and narrowed again: it stays drawn, its bands where they
// belong.
TEST(PDFPreviewView, ALongReceiptStaysDrawnAsTheViewerIsWidenedAndNarrowed)
{
    PDFPreviewView view(samples::longReceiptPdf());
    view.resize(400, 500);
    view.show();
    ASSERT_TRUE(checked(view));
    for (const QSize size : {QSize(400, 500), QSize(1366, 768), QSize(1920, 1080), QSize(400, 500)}) {
        view.resize(size);
        QScrollBar *scroll = view.pagesView()->verticalScrollBar();
        scroll->setValue(0);
        ASSERT_TRUE(drawn(view)) << size.width();
        EXPECT_FALSE(view.isShowingError()) << size.width();
        ASSERT_TRUE(view.hasDocument());
        const QRect page = view.pagesView()->pageLayout().pageRect(0);
        const double pixelsPerPoint = page.width() / 227.0;
        const int band = int(20 * pixelsPerPoint);
        EXPECT_EQ(shownAt(view, page.top() + band / 2), QColor(Qt::black)) << size.width();
        EXPECT_EQ(shownAt(view, page.top() + band + 40), QColor(Qt::white)) << size.width();
        scroll->setValue(scroll->maximum());
        ASSERT_TRUE(drawn(view));
        const int pageBottom = page.bottom() - scroll->value();
        EXPECT_EQ(shownAt(view, pageBottom - band / 2), QColor(Qt::black)) << size.width();
        EXPECT_EQ(shownAt(view, pageBottom - band - 40), QColor(Qt::white)) << size.width();
        EXPECT_LE(view.pagesView()->heldPixels(), PdfFitBudget::heldPixels());
    }
}

// The band across the middle of the receipt, at the top of the view, stays there once the viewer
// is widened.
TEST(PDFPreviewView, KeepsItsPlaceInTheDocumentAsItIsResized)
{
    PDFPreviewView view(samples::longReceiptPdf());
    view.resize(400, 500);
    view.show();
    ASSERT_TRUE(checked(view));
    QScrollBar *scroll = view.pagesView()->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->maximum() > 0; }, 5000));
    const QRect narrow = view.pagesView()->pageLayout().pageRect(0);
    scroll->setValue(narrow.top() + narrow.height() / 2);
    view.resize(1366, 700);
    ASSERT_TRUE(drawn(view));
    EXPECT_EQ(shownAt(view, 2), QColor(Qt::black));
    EXPECT_EQ(shownAt(view, 200), QColor(Qt::white));
}

struct PlanCase {
    const char *name;
    int pageWidth;
    QSize view;
    qreal devicePixelRatio;
    qreal expectedScale;
};

class PdfFitBudgetPlan : public ::testing::TestWithParam<PlanCase> {};

// The screen's resolution wherever the view is a window's size, strips within their share of the
// budget, and what covers the view within half of it.
TEST_P(PdfFitBudgetPlan, DrawsWithinTheBudgetAtTheScreensResolution)
{
    const PlanCase &c = GetParam();
    const PdfFitBudget::Plan plan = PdfFitBudget::plan(c.pageWidth, c.view, c.devicePixelRatio);
    EXPECT_NEAR(plan.scale, c.expectedScale, 0.01);
    const double rowPixels = std::ceil(c.pageWidth * plan.scale);
    EXPECT_LE(plan.stripRows * rowPixels,
              double(std::max<qint64>(PdfFitBudget::stripPixels(), 16 * rowPixels)));
    EXPECT_GE(plan.stripRows, 16);
    EXPECT_LE(double(c.view.width()) * c.view.height() * plan.scale * plan.scale,
              PdfFitBudget::heldPixels() / 2.0);
}

INSTANTIATE_TEST_SUITE_P(Views, PdfFitBudgetPlan,
                         ::testing::Values(PlanCase{"ReceiptAtFirstSize", 588, QSize(600, 500), 1.0, 1.0},
                                           PlanCase{"MaximisedAtRatioTwo", 1268, QSize(1280, 680), 2.0, 2.0},
                                           PlanCase{"FourKAtRatioTwo", 1908, QSize(1920, 1040), 2.0, 2.0},
                                           PlanCase{"FiveKAtRatioTwo", 2548, QSize(2560, 1400), 2.0, 1.87},
                                           PlanCase{"EightKAtRatioOne", 7668, QSize(7680, 4300), 1.0, 0.61},
                                           PlanCase{"NarrowSliver", 1, QSize(600, 500), 1.0, 1.0}),
                         [](const auto &info) { return std::string(info.param.name); });

struct LayoutCase {
    const char *name;
    QSizeF points;
    int width;
    QSize expected;
};

class PdfPageLayoutFit : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PdfPageLayoutFit, FitsEachPageToTheWidthWithinTheTallestPage)
{
    const LayoutCase &c = GetParam();
    const PdfPageLayout layout({c.points, QSizeF(595, 842)}, c.width);
    EXPECT_EQ(layout.pageRect(0).size(), c.expected);
    EXPECT_GE(layout.pageRect(1).top(), layout.pageRect(0).top() + c.expected.height());
    EXPECT_EQ(layout.height(), layout.pageRect(1).bottom() + 1 + PdfPageLayout::margin);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PdfPageLayoutFit,
    ::testing::Values(LayoutCase{"A4", QSizeF(595, 842), 607, QSize(595, 842)},
                      LayoutCase{"LongReceipt", QSizeF(227, 3200), 466, QSize(454, 6400)},
                      LayoutCase{"SliverDrawnNarrower", QSizeF(4, 14400), 612, QSize(291, 1 << 20)},
                      LayoutCase{"NoUsableSize", QSizeF(0, 800), 612, QSize(0, 0)}),
    [](const auto &info) { return std::string(info.param.name); });

// A page too small to draw at the check's scale is still a page, shown between the others.
class TinyPage : public ::testing::TestWithParam<double> {};

TEST_P(TinyPage, IsShownWithTheOthers)
{
    const double side = GetParam();
    PDFPreviewView view(samples::pagesOfSizesPdf({QSizeF(595, 842), QSizeF(side, side), QSizeF(595, 842)}));
    view.resize(400, 600);
    view.show();
    ASSERT_TRUE(checked(view));
    EXPECT_TRUE(view.hasDocument());
    EXPECT_EQ(view.pageCount(), 3);
    EXPECT_FALSE(view.isShowingError());
}

INSTANTIATE_TEST_SUITE_P(Sides, TinyPage, ::testing::Values(3.0, 0.1), [](const auto &info) {
    return info.param < 1 ? std::string("Tenth") : std::string("Three");
});

// More pages than the viewer shows: the first are shown and the rest said, never a document
// refused whole for being long or large.
struct LongDocument {
    const char *name;
    std::function<QByteArray()> pdf;
    int pages;
};
class LongDocuments : public ::testing::TestWithParam<LongDocument> {};

TEST_P(LongDocuments, ShowTheirFirstPagesAndSaySo)
{
    PDFPreviewView view(GetParam().pdf());
    view.resize(400, 600);
    view.show();
    ASSERT_TRUE(checked(view));
    ASSERT_TRUE(view.hasDocument());
    EXPECT_FALSE(view.isShowingError());
    EXPECT_GT(view.pageCount(), 1);
    EXPECT_LT(view.pageCount(), GetParam().pages);
    EXPECT_EQ(view.note(),
              QStringLiteral("Seules les %1 premières pages sont affichées.").arg(view.pageCount()));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, LongDocuments,
    ::testing::Values(
        LongDocument{"SixHundredPages", [] { return samples::manyPagePdf(600); }, 600},
        LongDocument{"HugePages",
                     [] { return samples::pagesOfSizesPdf(QList<QSizeF>(150, QSizeF(14400, 14400))); }, 150}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PDFPreviewView, SaysNothingWhenAllPagesAreShown)
{
    PDFPreviewView view(makePdf(3));
    ASSERT_TRUE(checked(view));
    EXPECT_TRUE(view.note().isEmpty());
}
