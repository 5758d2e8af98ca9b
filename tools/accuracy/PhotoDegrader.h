#pragma once

#include <QByteArray>
#include <QImage>

namespace kestrova {

// A phone photo of a scanned page: the paper on a darker table, slightly tilted, light falling
// towards one corner, a warm tint, blur, sensor noise, saved as a JPEG without EXIF. Some lie a
// quarter or half turn round, as a phone held sideways stores them.
class PhotoDegrader {
public:
    struct Settings {
        double tiltDegrees = 2;    // either way
        double darkestLight = 0.7; // light left in the far corner
        double blurSigma = 1;      // pixels
        double noiseSigma = 5;     // grey levels
        int quarterTurns = 0;      // clockwise, without an EXIF tag to undo them
    };

    static constexpr qint64 maxPixels = 12'000'000;
    static constexpr int jpegQuality = 75;

    // Varied settings drawn from `seed`.
    static Settings varied(quint32 seed);
    static QByteArray photo(const QImage &page, const Settings &settings, quint32 seed);
};

} // namespace kestrova
