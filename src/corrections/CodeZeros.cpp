#include "corrections/CodeZeros.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <vector>

namespace kestrova {

namespace {

// Where a face prints its capitals hardly wider than its digits (a monospaced one), an O's width
// tells nothing. Set on the part numbers of the generated coded invoices read with the best data.
constexpr double widerCapitals = 1.15;

// Two printed characters stand side by side, a space between them; the two readings of one glyph
// are boxed over it, each over much of the other.
constexpr double sharedGlyph = 1.0 / 3;

bool isOtherCapital(const RecognizedWord &character)
{
    return character.text.size() == 1 && character.text[0].isUpper() && character.text != QLatin1String("O");
}

// The middle width of the characters that `counts`, or 0 when there are none.
template <typename Test> double middleWidth(const QList<RecognizedWord> &characters, Test counts)
{
    std::vector<int> widths;
    for (const RecognizedWord &character : characters) {
        if (std::invoke(counts, character))
            widths.push_back(character.box.width());
    }
    if (widths.empty())
        return 0;
    const auto middle = widths.begin() + std::ptrdiff_t(widths.size() / 2);
    std::nth_element(widths.begin(), middle, widths.end());
    return *middle;
}

bool isZeroAndO(const RecognizedWord &first, const RecognizedWord &second)
{
    const QString pair = first.text + second.text;
    return pair == QLatin1String("0O") || pair == QLatin1String("O0");
}

// Whether two characters' boxes cover a good part of the narrower one together, across the line.
bool shareAGlyph(const QRect &first, const QRect &second)
{
    const int shared = std::min(first.right(), second.right()) - std::max(first.left(), second.left()) + 1;
    return shared >= sharedGlyph * std::min(first.width(), second.width());
}

// Reads once, as the zero it mostly is in a code, a glyph the engine read as both a zero and an
// O side by side.
void readOnce(QList<RecognizedWord> &characters)
{
    for (qsizetype i = 0; i + 1 < characters.size(); ++i) {
        if (isZeroAndO(characters[i], characters[i + 1]) &&
            shareAGlyph(characters[i].box, characters[i + 1].box)) {
            characters[i].text = QStringLiteral("0");
            characters[i].box |= characters[i + 1].box;
            characters.removeAt(i + 1);
        }
    }
}

} // namespace

bool CodeZeros::mayHoldOne(const QString &word)
{
    static const QRegularExpression code(QStringLiteral("^[A-Z0-9/.\\-]+$"));
    static const QRegularExpression besideDigit(QStringLiteral("\\dO|O\\d"));
    return code.match(word).hasMatch() && word.contains(besideDigit);
}

void CodeZeros::mend(QList<RecognizedWord> &characters)
{
    readOnce(characters);
    const double digit = middleWidth(characters, &RecognizedWord::isDigit);
    const double capital = middleWidth(characters, isOtherCapital);
    if (digit <= 0 || capital < widerCapitals * digit)
        return;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        RecognizedWord &character = characters[i];
        const bool besideDigit = (i > 0 && characters[i - 1].isDigit()) ||
                                 (i + 1 < characters.size() && characters[i + 1].isDigit());
        const int width = character.box.width();
        if (character.text == QLatin1String("O") && besideDigit && width - digit < capital - width)
            character.text = QStringLiteral("0");
    }
}

} // namespace kestrova
