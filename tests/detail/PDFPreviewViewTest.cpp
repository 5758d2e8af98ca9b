#include "detail/PDFPreviewView.h"

#include "AttachmentSamples.h"

#include <QPdfDocument>
#include <QCoreApplication>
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
