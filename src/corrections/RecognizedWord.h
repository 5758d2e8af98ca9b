#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <algorithm>
#include <vector>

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

    // Read surely enough to stand without another reading's support.
    bool isConfident() const { return confidence >= 60; }

    // One character, a digit: the engine's characters are words of their own.
    bool isDigit() const { return text.size() == 1 && text[0].isDigit(); }
};

// How tall the words mostly are, in pixels; 0 for no words.
inline int wordHeight(const QList<RecognizedWord> &words)
{
    std::vector<int> heights;
    heights.reserve(size_t(words.size()));
    for (const RecognizedWord &word : words)
        heights.push_back(word.box.height());
    if (heights.empty())
        return 0;
    const auto middle = heights.begin() + std::ptrdiff_t(heights.size() / 2);
    std::nth_element(heights.begin(), middle, heights.end());
    return *middle;
}

// The text of characters read left to right.
inline QString joinedText(const QList<RecognizedWord> &characters)
{
    QString text;
    for (const RecognizedWord &character : characters)
        text += character.text;
    return text;
}

} // namespace kestrova
