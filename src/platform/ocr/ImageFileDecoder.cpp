#include "platform/ocr/ImageFileDecoder.h"

#include "platform/ocr/HeifImageReader.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

namespace kestrova {

namespace {

constexpr int bytesPerPixel = 4;

bool fitsIn(QSize size, QSize box)
{
    return !box.isValid() || (size.width() <= box.width() && size.height() <= box.height());
}

// Qt's PNG reader shrinks 32-bit pictures row by row, but reads others (grey, palette) whole
// and then scales them through a 32-bit copy: four times their size. Those are better read
// whole in their own format and shrunk by shrunk() below.
bool shrinksWhileDecoding(const QImageReader &reader)
{
    if (reader.format() != "png")
        return true;
    const QImage::Format format = reader.imageFormat();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// A smooth scaling converts the picture to 32 bits first: a quick pass to twice the size
// keeps that copy small.
QImage shrunk(const QImage &image, QSize box)
{
    const QImage near = image.scaled(box * 2, Qt::KeepAspectRatio, Qt::FastTransformation);
    return near.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The format of a scan or a phone's photo, told by its first bytes. Left to decide from the
// content, Qt loads every image plugin it has, with their libraries, to ask each in turn.
QByteArray signedFormat(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (bytes.startsWith("\xff\xd8\xff"))
        return "jpeg";
    return {};
}

// `box`, when valid, is the size the picture is decoded to fit in; else it is decoded whole,
// within the pixel budget.
std::optional<QImage> readWithQt(const QByteArray &bytes, QSize box)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = signedFormat(bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    reader.setDecideFormatFromContent(format.isEmpty());
    reader.setAutoTransform(true);
    // Refused and shrunk from the header where it tells the size, so a huge picture is
    // never decoded in full; the checks after decoding cover formats whose header does not.
    const QSize stored = reader.size();
    if (stored.isValid() && qint64(stored.width()) * stored.height() > ImageFileDecoder::maxPixels)
        return std::nullopt;
    if (stored.isValid() && fitsIn(stored, box))
        reader.setScaledSize(ImageFileDecoder::boundedSize(stored));
    else if (stored.isValid() && shrinksWhileDecoding(reader))
        reader.setScaledSize(stored.scaled(box, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace

ImageFileDecoder::ImageFileDecoder()
{
    // Qt's own cap would refuse pictures we accept; ours is the pixel count above.
    const int neededMegabytes = int(maxPixels * bytesPerPixel / (1024 * 1024)) + 1;
    if (QImageReader::allocationLimit() < neededMegabytes)
        QImageReader::setAllocationLimit(neededMegabytes);
}

QSize ImageFileDecoder::boundedSize(QSize size)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels <= targetPixels)
        return size;
    const double factor = std::sqrt(double(targetPixels) / double(pixels));
    return QSize(qMax(1, int(size.width() * factor)), qMax(1, int(size.height() * factor)));
}

std::optional<QImage> ImageFileDecoder::decode(const QByteArray &bytes) const
{
    return decodeWithin(bytes, QSize());
}

std::optional<QImage> ImageFileDecoder::decodeWithin(const QByteArray &bytes, QSize box) const
{
    if (bytes.isEmpty())
        return std::nullopt;
    std::optional<QImage> image =
        HeifImageReader::isHeif(bytes) ? HeifImageReader::read(bytes, maxPixels) : readWithQt(bytes, box);
    if (!image)
        return std::nullopt;
    const qint64 pixels = qint64(image->width()) * image->height();
    if (pixels > maxPixels)
        return std::nullopt;
    if (!fitsIn(image->size(), box))
        return shrunk(*image, box);
    if (pixels > targetPixels)
        return image->scaled(boundedSize(image->size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace kestrova
