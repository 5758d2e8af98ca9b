/*
 * Checks that PhotoThumbnail starts on a placeholder and then loads its attachment off the event
 * loop. It then shows either the picture, drawn from a PDF or an image, or keeps the placeholder
 * when the bytes cannot be read. A click opens the attachment full size in a FullImageView sheet.
 * The thumbnail reports the sheet as shown until that sheet closes. RecordingDesktopFiles stands
 * in for the desktop's file services the thumbnail is given.
 */
#include "attachments/PhotoThumbnail.h"

#include "attachments/FullImageView.h"

#include "AttachmentSamples.h"
#include "RecordingDesktopFiles.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

struct ThumbnailCase {
    const char *name;
    QByteArray bytes;
    bool placeholder;
};
class PhotoThumbnailImage : public ::testing::TestWithParam<ThumbnailCase> {};

TEST_P(PhotoThumbnailImage, ShowsThePictureOrThePlaceholder)
{
    RecordingDesktopFiles desktop;
    PhotoThumbnail thumbnail(GetParam().bytes, QStringLiteral("Ticket"), QStringLiteral("doc.text.fill"),
                             desktop.files);
    // Before loading ends, every kind of bytes shows the placeholder, including ones that will
    // load fine.
    EXPECT_TRUE(thumbnail.isShowingPlaceholder());
    // qWaitFor runs the event loop, so the load can finish; the 15-second limit allows for a slow
    // machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnail.isLoaded(); }, 15000));
    EXPECT_EQ(thumbnail.isShowingPlaceholder(), GetParam().placeholder);
    // Sized to its own hint so grab() draws a widget of real size in either state.
    thumbnail.resize(thumbnail.sizeHint());
    EXPECT_FALSE(thumbnail.grab().isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, PhotoThumbnailImage,
    ::testing::Values(ThumbnailCase{"Pdf", makePdf(1), false}, ThumbnailCase{"Png", makePng(300, 120), false},
                      ThumbnailCase{"CorruptPdf", QByteArray("%PDF-1.4 junk junk"), true},
                      ThumbnailCase{"Garbage", QByteArray("not an image"), true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PhotoThumbnail, ClickOpensTheAttachmentFullSizeUntilClosed)
{
    RecordingDesktopFiles desktop;
    QWidget window;
    // Parented to the window, which deletes it; the title passed here becomes the sheet's window
    // title.
    auto *thumbnail = new PhotoThumbnail(makePng(50, 50), QStringLiteral("Produit"),
                                         QStringLiteral("photo.fill"), desktop.files, &window);
    window.show();
    EXPECT_FALSE(thumbnail->isShowingFullImage());
    QTest::mouseClick(thumbnail, Qt::LeftButton);
    ASSERT_TRUE(thumbnail->isShowingFullImage());
    FullImageView *sheet = thumbnail->fullImageView();
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Produit"));
    // Window-modal: the sheet blocks its parent window and leaves the rest of the application
    // usable.
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    sheet->reject();
    // The close is waited for rather than checked at once, so the event loop can deliver it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !thumbnail->isShowingFullImage(); }, 1000));
}
