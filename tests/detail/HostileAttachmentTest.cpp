#include "attachments/FullImageView.h"
#include "attachments/PDFPreviewView.h"
#include "attachments/PdfPagesView.h"
#include "attachments/PhotoThumbnail.h"

#include "AttachmentSamples.h"
#include "RecordingDesktopFiles.h"
#include "support/HostilePdfs.h"
#include "support/Responsiveness.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray length(4, '\0');
    qToBigEndian(quint32(data.size()), length.data());
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return length + type + data + crc;
}

// A grey PNG of `side` × `side` pixels, all one shade: a few hundred kilobytes that decode to
// side² bytes. Written by hand, since encoding such a picture with Qt would take seconds.
QByteArray hugeFlatPng(int side)
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(side), header.data());
    qToBigEndian(quint32(side), header.data() + 4);
    header[8] = 8; // bits per sample; colour type 0 (grey), no interlace
    const QByteArray rows = QByteArray(qsizetype(side) * (side + 1), '\0');
    // qCompress puts the length in front of the zlib stream.
    const QByteArray compressed = qCompress(rows, 1).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", compressed) +
           pngChunk("IEND", {});
}

} // namespace

TEST(HostileAttachment, NestedFormPdfLeavesTheThumbnailPlaceholderAndTheWindowAnswering)
{
    RecordingDesktopFiles desktop;
    PhotoThumbnail thumbnail(samples::nestedFormPdf(), QStringLiteral("Ticket"),
                             QStringLiteral("doc.text.fill"), desktop.files);
    thumbnail.show();
    const Watch watch = watchUntil([&] { return thumbnail.isLoaded(); }, maxAnswerMs);
    expectWithinLimits(watch);
    EXPECT_TRUE(thumbnail.isShowingPlaceholder());
}

TEST(HostileAttachment, NestedFormPdfIsNeverOpenedByTheViewerWhichSaysItCannotBeRead)
{
    RecordingDesktopFiles desktop;
    FullImageView sheet(samples::nestedFormPdf(6, true), QStringLiteral("Ticket"), desktop.files);
    sheet.show();
    auto *viewer = qobject_cast<PDFPreviewView *>(sheet.content());
    ASSERT_TRUE(viewer);
    const Watch watch = watchUntil([&] { return !viewer->isChecking(); }, maxAnswerMs);
    expectWithinLimits(watch);
    EXPECT_TRUE(viewer->isShowingError());
    EXPECT_FALSE(viewer->hasDocument());
}

TEST(HostileAttachment, ATwoPageInvoiceShowsAtOnce)
{
    PDFPreviewView viewer(makePdf(2));
    viewer.resize(400, 600);
    viewer.show();
    // Its first page comes at once and alone, its second once checked.
    const Watch watch = watchUntil([&] { return viewer.hasDocument(); }, maxAnswerMs);
    ASSERT_TRUE(watch.done);
    EXPECT_TRUE(!timingChecked || watch.elapsedMs <= 1000) << watch.elapsedMs << " ms";
    ASSERT_TRUE(watchUntil([&] { return viewer.pageCount() == 2; }, maxAnswerMs).done);
    EXPECT_FALSE(viewer.isShowingError());
}

TEST(HostileAttachment, AHugePictureIsDecodedSmallOffTheInterfaceThread)
{
    RecordingDesktopFiles desktop;
    PhotoThumbnail thumbnail(hugeFlatPng(10'000), QStringLiteral("Produit"), QStringLiteral("photo.fill"),
                             desktop.files);
    thumbnail.show();
    const Watch watch = watchUntil([&] { return thumbnail.isLoaded(); }, maxAnswerMs);
    expectWithinLimits(watch);
    EXPECT_FALSE(thumbnail.isShowingPlaceholder());
}

// A hundred thousand pages in ten megabytes, opened as a receipt: the window keeps answering while
// the document is opened and drawn, and only as many pages as the worker checks are laid out.
TEST(HostileAttachment, AHundredThousandPagesKeepTheWindowAnswering)
{
    const QByteArray pdf = samples::manyPagePdf(100'000);
    RecordingDesktopFiles desktop;
    FullImageView sheet(pdf, QStringLiteral("Ticket"), desktop.files);
    sheet.resize(800, 600);
    sheet.show();
    auto *viewer = qobject_cast<PDFPreviewView *>(sheet.content());
    ASSERT_TRUE(viewer);
    const Watch watch =
        watchUntil([&] { return !viewer->isChecking() && viewer->pagesView()->isDrawn(); }, maxAnswerMs);
    expectWithinLimits(watch);
    EXPECT_FALSE(viewer->isShowingError());
    EXPECT_EQ(viewer->pageCount(), PDFPreviewView::checkedPages);
}
