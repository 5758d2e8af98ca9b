#include "platform/ocr/HeifImageReader.h"

#include <libheif/heif.h>

#include <memory>

namespace kestrova {

namespace {

template <auto Release> struct Releaser {
    template <typename T> void operator()(T *object) const { Release(object); }
};
using Context = std::unique_ptr<heif_context, Releaser<heif_context_free>>;
using Handle = std::unique_ptr<heif_image_handle, Releaser<heif_image_handle_release>>;
using Image = std::unique_ptr<heif_image, Releaser<heif_image_release>>;

bool ok(const heif_error &error)
{
    return error.code == heif_error_Ok;
}

} // namespace

bool HeifImageReader::isHeif(const QByteArray &bytes)
{
    const auto verdict = heif_check_filetype(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                             int(qMin<qsizetype>(bytes.size(), 64)));
    return verdict == heif_filetype_yes_supported || verdict == heif_filetype_yes_unsupported;
}

std::optional<QImage> HeifImageReader::read(const QByteArray &bytes, qint64 maxPixels)
{
    Context context(heif_context_alloc());
    if (!context)
        return std::nullopt;
    if (!ok(heif_context_read_from_memory_without_copy(context.get(), bytes.constData(), size_t(bytes.size()),
                                                       nullptr)))
        return std::nullopt;

    heif_image_handle *rawHandle = nullptr;
    if (!ok(heif_context_get_primary_image_handle(context.get(), &rawHandle)))
        return std::nullopt;
    Handle handle(rawHandle);
    const qint64 width = heif_image_handle_get_width(handle.get());
    const qint64 height = heif_image_handle_get_height(handle.get());
    if (width <= 0 || height <= 0 || width * height > maxPixels)
        return std::nullopt;

    heif_image *rawImage = nullptr;
    if (!ok(heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                              nullptr)))
        return std::nullopt;
    Image image(rawImage);
    int stride = 0;
    const uint8_t *pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int decodedWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int decodedHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!pixels || decodedWidth <= 0 || decodedHeight <= 0)
        return std::nullopt;
    // The plane belongs to the heif image: copy before it is released.
    return QImage(pixels, decodedWidth, decodedHeight, stride, QImage::Format_RGB888).copy();
}

} // namespace kestrova
