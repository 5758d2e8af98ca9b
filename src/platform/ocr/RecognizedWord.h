#pragma once

#include <QRect>
#include <QString>

#include <algorithm>

namespace kestrova {

// One word as the recognition engine found it on the picture, in pixels.
struct RecognizedWord {
    QString text;
    QRect box;
    float confidence = 0; // 0 to 100

    // Not signs alone.
    bool hasLetterOrDigit() const
    {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
    }
};

} // namespace kestrova
