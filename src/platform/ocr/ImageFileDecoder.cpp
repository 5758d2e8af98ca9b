#include "platform/ocr/ImageFileDecoder.h"

#include "platform/ocr/HeifImageReader.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

namespace kestrova {

namespace {

constexpr int bytesPerPixel = 4;

std::optional<QImage> readWithQt(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // Refused and shrunk from the header where it tells the size, so a huge picture is
    // never decoded in full; the checks after decoding cover formats whose header does not.
    const QSize stored = reader.size();
    if (stored.isValid() && qint64(stored.width()) * stored.height() > ImageFileDecoder::maxPixels)
        return std::nullopt;
    if (stored.isValid())
        reader.setScaledSize(ImageFileDecoder::boundedSize(stored));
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
    if (bytes.isEmpty())
        return std::nullopt;
    std::optional<QImage> image =
        HeifImageReader::isHeif(bytes) ? HeifImageReader::read(bytes, maxPixels) : readWithQt(bytes);
    if (!image)
        return std::nullopt;
    const qint64 pixels = qint64(image->width()) * image->height();
    if (pixels > maxPixels)
        return std::nullopt;
    if (pixels > targetPixels)
        return image->scaled(boundedSize(image->size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace kestrova
