#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace kestrova {

// HEIC/HEIF photos through libheif, with the container's rotation and mirroring applied.
class HeifImageReader {
public:
    static bool isHeif(const QByteArray &bytes);
    // None when the bytes do not decode, or when the picture has more than maxPixels pixels
    // (checked before anything is decoded).
    static std::optional<QImage> read(const QByteArray &bytes, qint64 maxPixels);
};

} // namespace kestrova
