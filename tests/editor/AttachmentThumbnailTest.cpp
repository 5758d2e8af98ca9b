#include "editor/AttachmentThumbnail.h"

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
