/*
 * Recognizes HEIF bytes and decodes their primary image to a packed RGB QImage through the
 * functions HeifLibrary resolves at run time. isHeif checks the file header cheaply before asking
 * libheif. read allocates a context, a handle and a decoded image in turn. Each is released by its
 * Owned releaser in reverse order, and read returns a copy of the pixels. Every failure, a missing
 * library included, gives none.
 */
#include "platform/ocr/HeifImageReader.h"

#include "platform/ocr/HeifLibrary.h"

#include <functional>
#include <memory>

namespace kestrova {

namespace {

// A unique_ptr whose releaser is the library function found at run time; as with any unique_ptr, a
// null pointer is not passed to it.
template <typename T> using Owned = std::unique_ptr<T, std::function<void(T *)>>;

bool ok(const heif_error &error)
{
    return error.code == heif_error_Ok;
}

// Every HEIF file is an ISO media file, which names its brand in a box of type "ftyp" at its
// start: only those are worth asking libheif about, and opening it for.
bool isMediaFile(const QByteArray &bytes)
{
    return bytes.size() >= 12 && bytes.mid(4, 4) == "ftyp";
}

} // namespace

bool HeifImageReader::isHeif(const QByteArray &bytes)
{
    if (!isMediaFile(bytes))
        return false;
    const HeifLibrary::Functions *heif = HeifLibrary::functions();
    if (!heif)
        return false;
    const auto verdict = heif->checkFiletype(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                             int(qMin<qsizetype>(bytes.size(), 64)));
    // A file libheif recognizes but cannot decode still counts as HEIF, so the caller hands it to
    // read like any other.
    return verdict == heif_filetype_yes_supported || verdict == heif_filetype_yes_unsupported;
}

std::optional<QImage> HeifImageReader::read(const QByteArray &bytes, qint64 maxPixels)
{
    const HeifLibrary::Functions *heif = HeifLibrary::functions();
    if (!heif)
        return std::nullopt;
    const Owned<heif_context> context(heif->contextAlloc(), heif->contextFree);
    if (!context)
        return std::nullopt;
    // The context reads the bytes without copying them, so `bytes` must outlive it; it does, since
    // the context is freed when read returns.
    if (!ok(heif->readFromMemory(context.get(), bytes.constData(), size_t(bytes.size()), nullptr)))
        return std::nullopt;

    heif_image_handle *rawHandle = nullptr;
    if (!ok(heif->primaryImageHandle(context.get(), &rawHandle)))
        return std::nullopt;
    const Owned<heif_image_handle> handle(rawHandle, heif->handleRelease);
    const qint64 width = heif->handleWidth(handle.get());
    const qint64 height = heif->handleHeight(handle.get());
    // The size is taken from the handle before decoding, so an oversized picture never costs its
    // decoded memory; the product is computed in 64 bits.
    if (width <= 0 || height <= 0 || width * height > maxPixels)
        return std::nullopt;

    heif_image *rawImage = nullptr;
    if (!ok(heif->decodeImage(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                              nullptr)))
        return std::nullopt;
    const Owned<heif_image> image(rawImage, heif->imageRelease);
    int stride = 0;
    const uint8_t *pixels = heif->planeReadonly(image.get(), heif_channel_interleaved, &stride);
    const int decodedWidth = heif->imageWidth(image.get(), heif_channel_interleaved);
    const int decodedHeight = heif->imageHeight(image.get(), heif_channel_interleaved);
    if (!pixels || decodedWidth <= 0 || decodedHeight <= 0)
        return std::nullopt;
    // The plane belongs to the heif image: copy before it is released.
    return QImage(pixels, decodedWidth, decodedHeight, stride, QImage::Format_RGB888).copy();
}

} // namespace kestrova
