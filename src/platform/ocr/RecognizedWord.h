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
    // The engine's own text line, numbered over the page; -1 when unknown. Two lines the engine
    // found in one block lie one above the other, never side by side.
    int block = -1;
    int line = -1;

    // Not signs alone.
    bool hasLetterOrDigit() const
    {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
    }
};

} // namespace kestrova
