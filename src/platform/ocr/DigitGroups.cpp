/*
 * Puts back the thousands space the engine dropped from an amount, judging by the pixel gaps
 * between its characters' boxes. mayBeGrouped gates spaced, which measures the gaps between the
 * whole-number digits and compares the gap before each group with their median.
 */
#include "platform/ocr/DigitGroups.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace kestrova {

namespace {

// A gap this much wider than the digits' own, in digit heights, is a space, however thin.
constexpr double thinSpace = 0.12;

} // namespace

bool DigitGroups::mayBeGrouped(const QString &word)
{
    static const QRegularExpression amount(QStringLiteral("^\\d{4,9}[,.]\\d{2}$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return amount.match(word).hasMatch();
}

QString DigitGroups::spaced(const QList<RecognizedWord> &characters)
{
    QString word;
    for (const RecognizedWord &character : characters)
        word += character.text;
    // Each character must carry exactly one letter, so that index i of the word is box i;
    // otherwise the word comes back as read.
    if (!mayBeGrouped(word) || characters.size() != word.size())
        return word;
    const qsizetype units = word.size() - 3; // digits before the decimal separator
    std::vector<int> gaps;
    int height = 0;
    for (qsizetype i = 1; i < units; ++i) {
        // The blank pixels between two boxes, since a QRect's right edge is inclusive.
        gaps.push_back(characters[i].box.left() - characters[i - 1].box.right() - 1);
        height = std::max(height, characters[i].box.height());
    }
    std::vector<int> sorted = gaps;
    const auto middle = sorted.begin() + std::ptrdiff_t(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    const int usual = *middle;
    QString text;
    for (qsizetype i = 0; i < word.size(); ++i) {
        // For "2190,00", units is 4 and only i = 1 starts a group; with height 30 the gap before
        // "1" must exceed the median by more than 3.6 pixels to give "2 190,00".
        const bool groupStart = i > 0 && i < units && (units - i) % 3 == 0;
        if (groupStart && gaps[size_t(i - 1)] - usual > thinSpace * height)
            text += QLatin1Char(' ');
        text += word[i];
    }
    return text;
}

} // namespace kestrova
