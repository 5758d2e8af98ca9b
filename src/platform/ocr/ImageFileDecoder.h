#pragma once

#include "platform/ocr/ImageDecoder.h"

namespace kestrova {

// JPEG, PNG and the other formats Qt reads, with their EXIF orientation applied, and HEIC
// through libheif. The format is taken from the bytes, never from a file name.
class ImageFileDecoder final : public ImageDecoder {
public:
    // Larger pictures are refused before decoding.
    static constexpr qint64 maxPixels = 100'000'000;
    // Larger pictures are scaled down to about this many pixels: more does not help recognition.
    static constexpr qint64 targetPixels = 20'000'000;

    ImageFileDecoder();
    std::optional<QImage> decode(const QByteArray &bytes) const override;
    // Decoded to fit in `box`: scaled while decoding where the format allows, so that a
    // thumbnail of a huge picture does not cost the whole picture's memory.
    std::optional<QImage> decodeWithin(const QByteArray &bytes, QSize box) const;

    // The size to decode a picture of `size` to, keeping its proportions.
    static QSize boundedSize(QSize size);
};

} // namespace kestrova
