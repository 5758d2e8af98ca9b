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
    if (!HeifImageReader::isHeif(bytes))
        return readWithQt(bytes);
    std::optional<QImage> image = HeifImageReader::read(bytes, maxPixels);
    if (image && qint64(image->width()) * image->height() > targetPixels)
        image = image->scaled(boundedSize(image->size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace kestrova
