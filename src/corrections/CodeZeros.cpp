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

} // namespace

bool CodeZeros::mayHoldOne(const QString &word)
{
    static const QRegularExpression code(QStringLiteral("^[A-Z0-9/.\\-]+$"));
    static const QRegularExpression besideDigit(QStringLiteral("\\dO|O\\d"));
    return code.match(word).hasMatch() && word.contains(besideDigit);
}

void CodeZeros::mend(QList<RecognizedWord> &characters)
{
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
