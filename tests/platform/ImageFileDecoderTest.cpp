/*
 * Checks that the decoder turns raw file bytes into an upright image whatever their format, scales
 * a large picture below its pixel budget and refuses bytes it cannot or will not decode. Helpers
 * build the inputs: halves gives a picture whose dark half shows its orientation, heic encodes one
 * through libheif when an HEVC encoder exists, and jpegClaiming patches a small JPEG's frame
 * header to claim another size. Each test hands the decoder only bytes, never a file name, then
 * checks the result's size and which side is dark.
 */
#include "platform/ocr/ImageFileDecoder.h"
#include "support/ReceiptSamples.h"

#include <libheif/heif.h>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Dark left half, light right half: where the dark half ends up tells the orientation.
QImage halves(int width, int height)
{
    // RGB32 lets the fill and painter work on plain 32-bit pixels; for 200x100 the black block
    // covers columns 0 to 99.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::black);
    return image;
}

// Grey below 64 of 255 counts as dark, which leaves room for lossy JPEG and HEVC to blur the black
// and white halves.
bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 64;
}

// libheif's writer callback appends each chunk to the QByteArray passed as user data and reports
// success, so the whole file gathers in memory in order.
heif_error writeToBytes(heif_context *, const void *data, size_t size, void *userData)
{
    static_cast<QByteArray *>(userData)->append(static_cast<const char *>(data), qsizetype(size));
    return {heif_error_Ok, heif_suberror_Unspecified, ""};
}

// Encodes with libheif's own HEVC encoder; empty when none is built in.
QByteArray heic(const QImage &picture)
{
    // Without an encoder the helper returns empty bytes, and DecodesHeic turns that into a skip
    // rather than a failure.
    if (!heif_have_encoder_for_format(heif_compression_HEVC))
        return {};
    // RGB888 rows hold three bytes a pixel, which matches the interleaved RGB plane requested from
    // libheif below.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_image *image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    // The plane's stride can be wider than width*3, and QImage scanlines can be padded, so the
    // loop copies rows one at a time at their own offsets.
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    heif_encoder_set_lossy_quality(encoder, 80);
    heif_context_encode_image(context, image, encoder, nullptr, nullptr);
    QByteArray bytes;
    // Writer version 1, whose callback receives &bytes as its user data.
    heif_writer writer{1, &writeToBytes};
    heif_context_write(context, &writer, &bytes);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return bytes;
}

// A small real JPEG whose frame header claims another size.
QByteArray jpegClaiming(quint16 width, quint16 height)
{
    QByteArray jpeg = samples::encoded(QImage(16, 16, QImage::Format_RGB32), "JPEG");
    // After the two marker bytes come two length bytes and one precision byte, then height and
    // width, each big-endian, so offsets 5 to 8 hold the size.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    // For example, a height of 10000 is 0x2710, so it is written as 0x27 then 0x10, and a width of
    // 12000 is written as 0x2E then 0xE0.
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

} // namespace

// The sample stores the picture sideways with an EXIF tag for the turn, so only a decoder that
// rotates it back returns 200x100 with the dark half on the left.
TEST(ImageFileDecoder, SetsAJpegUprightFromItsExifOrientation)
{
    const auto image = ImageFileDecoder().decode(samples::jpegStoredSideways(halves(200, 100)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(200, 100));
    EXPECT_TRUE(dark(*image, 20, 50));
    EXPECT_FALSE(dark(*image, 180, 50));
}

TEST(ImageFileDecoder, TakesTheTypeFromTheBytes)
{
    // A PNG is a PNG whatever anyone calls it; there is no name here to go by.
    const auto image = ImageFileDecoder().decode(samples::encoded(halves(40, 20), "PNG"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(40, 20));
}

// Scans and photos are told by their first bytes; every other format still by its content.
class EncodedImage : public ::testing::TestWithParam<const char *> {};

// Each format is encoded from the same 40x20 halves picture, and columns 5 and 35 lie well inside
// the dark and light halves.
TEST_P(EncodedImage, DecodesWhole)
{
    const auto image = ImageFileDecoder().decode(samples::encoded(halves(40, 20), GetParam()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(40, 20));
    EXPECT_TRUE(dark(*image, 5, 10));
    EXPECT_FALSE(dark(*image, 35, 10));
}

// The lambda names each instance after its format, so a failure shows which format failed.
INSTANTIATE_TEST_SUITE_P(Formats, EncodedImage, ::testing::Values("PNG", "JPEG", "BMP", "TIFF", "WEBP"),
                         [](const auto &info) { return std::string(info.param); });

TEST(ImageFileDecoder, DecodesHeic)
{
    const QByteArray bytes = heic(halves(128, 64));
    if (bytes.isEmpty())
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    // Only bytes go in, so the decoder must recognise HEIC from the content just as it does the
    // other formats.
    const auto image = ImageFileDecoder().decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(128, 64));
    EXPECT_TRUE(dark(*image, 10, 32));
    EXPECT_FALSE(dark(*image, 118, 32));
}

TEST(ImageFileDecoder, ScalesALargePictureDownToAboutTwentyMegapixels)
{
    // Grey keeps encoding the 24-megapixel fixture quick.
    const QImage large = halves(6000, 4000).convertToFormat(QImage::Format_Grayscale8);
    const auto image = ImageFileDecoder().decode(samples::encoded(large, "JPEG", 50));
    ASSERT_TRUE(image);
    // The width is widened to 64 bits before the multiply; the result must fall between 90% and
    // 100% of the target while the 6000:4000 shape keeps its 1.5 ratio.
    const qint64 pixels = qint64(image->width()) * image->height();
    EXPECT_LE(pixels, ImageFileDecoder::targetPixels);
    EXPECT_GT(pixels, ImageFileDecoder::targetPixels * 9 / 10);
    EXPECT_NEAR(double(image->width()) / image->height(), 1.5, 0.01);
}

// Holds the generated test's name and the bytes to decode.
struct RefusedCase {
    const char *name;
    QByteArray bytes;
};

class RefusedImage : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedImage, GivesNoImage)
{
    // The decoder's result converts to false when no image comes out, which each case below
    // expects.
    EXPECT_FALSE(ImageFileDecoder().decode(GetParam().bytes));
}

// Cases: empty input, 300 bytes of 0x7F, a JPEG cut after 30 bytes, a JPEG whose header claims
// 12000x10000 (120 million pixels), a 24-byte HEIC start with no picture, and a PDF.
INSTANTIATE_TEST_SUITE_P(
    Bytes, RefusedImage,
    ::testing::Values(RefusedCase{"Empty", QByteArray()}, RefusedCase{"Garbage", QByteArray(300, '\x7F')},
                      RefusedCase{"TruncatedJpeg", samples::encoded(halves(64, 64), "JPEG").left(30)},
                      RefusedCase{"OverAHundredMegapixels", jpegClaiming(12000, 10000)},
                      RefusedCase{"HeicHeaderOnly", QByteArray("\0\0\0\x18"
                                                               "ftypheic\0\0\0\0mif1heic",
                                                               24)},
                      RefusedCase{"Pdf", samples::invoicePdf()}),
    [](const auto &info) { return std::string(info.param.name); });
