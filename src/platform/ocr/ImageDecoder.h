#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace kestrova {

// Turns the bytes of a photo or scan into an upright bitmap fit for text recognition.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // None when the bytes are no image we can decode, or an image too large to accept.
    virtual std::optional<QImage> decode(const QByteArray &bytes) const = 0;
};

} // namespace kestrova
