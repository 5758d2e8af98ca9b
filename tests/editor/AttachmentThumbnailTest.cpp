#include "editor/AttachmentThumbnail.h"

#include "detail/AttachmentSamples.h"
#include "platform/BackgroundWork.h"
#include "support/HostilePdfs.h"
#include "support/Responsiveness.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

TEST(AttachmentThumbnail, ANormalPdfShowsItsFirstPage)
{
    AttachmentThumbnail thumbnail;
    thumbnail.setBytes(samples::invoicePdf());
    EXPECT_TRUE(thumbnail.isPDF());
    ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnail.isLoaded(); }, maxAnswerMs));
    EXPECT_TRUE(thumbnail.hasPreviewImage());
}

TEST(AttachmentThumbnail, NestedFormPdfKeepsTheDocumentSymbolAndTheWindowAnswering)
{
    AttachmentThumbnail thumbnail;
    thumbnail.show();
    thumbnail.setBytes(samples::nestedFormPdf());
    const Watch watch = watchUntil([&] { return thumbnail.isLoaded(); }, maxAnswerMs);
    expectWithinLimits(watch);
    EXPECT_TRUE(thumbnail.isPDF());
    EXPECT_FALSE(thumbnail.hasPreviewImage());
}

// Bytes replaced while the first ones are still being decoded: only the latest are shown.
TEST(AttachmentThumbnail, KeepsThePreviewOfTheLatestBytesOnly)
{
    AttachmentThumbnail thumbnail;
    thumbnail.setBytes(samples::nestedFormPdf());
    thumbnail.setBytes(QByteArray("ticket de caisse"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnail.isLoaded(); }, maxAnswerMs));
    EXPECT_TRUE(thumbnail.isEmpty());
    // The first bytes' decoding ends, and what it delivers is handled.
    ASSERT_TRUE(outsideFilePool()->waitForDone(120000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(thumbnail.isEmpty());
    EXPECT_FALSE(thumbnail.isPDF());
}

// A till receipt with its store's name in a thin band at the very top: all of the band shows in
// the frame of the form's row, which is wider than high.
TEST(AttachmentThumbnail, ALongReceiptShowsTheTopOfItsStrip)
{
    AttachmentThumbnail thumbnail;
    thumbnail.resize(thumbnail.sizeHint());
    thumbnail.setBytes(longReceiptPng(16));
    ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnail.hasPreviewImage(); }, maxAnswerMs));
    const QImage shown = thumbnail.grab().toImage();
    // The frame's top rows, in the middle of its width.
    const int frameTop = (thumbnail.height() - 60) / 2;
    EXPECT_LT(shown.pixelColor(12 + 40, frameTop + 3).lightness(), 64);
}
