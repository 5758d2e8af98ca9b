#pragma once

#include <QRect>
#include <QString>

namespace kestrova {

// One word as the recognition engine found it on the picture, in pixels.
struct RecognizedWord {
    QString text;
    QRect box;
    float confidence = 0; // 0 to 100
};

} // namespace kestrova
