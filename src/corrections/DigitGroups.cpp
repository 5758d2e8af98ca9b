#include "corrections/DigitGroups.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace kestrova {

namespace {

// A gap this much wider than the digits' own, in digit heights, is a space, however thin. Set on
// the thin-spaced amounts of the generated scans read with the best data.
constexpr double thinSpace = 0.12;

// The engine sometimes reads the digit after a thin space twice ("1 797,00" as "17797,00"): the
// two boxes then overlap by more than neighbouring printed digits ever do, and the narrower one,
// half in the gap, is the repeat.
QList<RecognizedWord> withoutRepeatedDigits(const QList<RecognizedWord> &characters)
{
    QList<RecognizedWord> kept;
    for (const RecognizedWord &character : characters) {
        if (!kept.isEmpty()) {
            RecognizedWord &before = kept.last();
            const int overlap = std::min(before.box.right(), character.box.right()) -
                                std::max(before.box.left(), character.box.left()) + 1;
            const int narrower = std::min(before.box.width(), character.box.width());
            const bool repeat =
                character.isDigit() && character.text == before.text && 4 * overlap > narrower;
            if (repeat) {
                if (character.box.width() > before.box.width())
                    before = character;
                continue;
            }
        }
        kept.append(character);
    }
    return kept;
}

} // namespace

bool DigitGroups::mayBeSpaced(const QString &word)
{
    static const QRegularExpression number(QStringLiteral("^(?:\\d{4,9}[,.]\\d{2}|\\d{1,2}[,.]?\\d%)$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return number.match(word).hasMatch();
}

QString DigitGroups::spaced(const QList<RecognizedWord> &read)
{
    const QList<RecognizedWord> characters = withoutRepeatedDigits(read);
    const QString word = joinedText(characters);
    if (!mayBeSpaced(word) || characters.size() != word.size())
        return word;
    const bool rate = word.endsWith(QLatin1Char('%'));
    const qsizetype units = rate ? 0 : word.size() - 3; // digits before the decimal separator
    const auto mayStandApart = [&](qsizetype i) {
        return rate ? i == word.size() - 1 : i > 0 && i < units && (units - i) % 3 == 0;
    };
    // How far the digits stand from each other where no space can be.
    std::vector<int> gaps{0};
    std::vector<int> together;
    int height = 0;
    for (qsizetype i = 1; i < word.size(); ++i) {
        gaps.push_back(characters[i].box.left() - characters[i - 1].box.right() - 1);
        height = std::max(height, characters[i].box.height());
        if (!mayStandApart(i) && word[i].isDigit() && word[i - 1].isDigit())
            together.push_back(gaps.back());
    }
    if (together.empty())
        return word;
    const auto middle = together.begin() + std::ptrdiff_t(together.size() / 2);
    std::nth_element(together.begin(), middle, together.end());
    const int usual = *middle;
    QString text;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (mayStandApart(i) && gaps[size_t(i)] - usual > thinSpace * height)
            text += QLatin1Char(' ');
        text += word[i];
    }
    return text;
}

} // namespace kestrova
