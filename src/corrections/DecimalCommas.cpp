#include "corrections/DecimalCommas.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace kestrova {

namespace {

// A colon's upper dot stands at half the digits' height; a comma starts below this share of it.
// Set on the blurred amounts and rates of the generated photos read with the best data.
constexpr double commaTop = 0.6;

} // namespace

bool DecimalCommas::mayHoldOne(const QString &word)
{
    static const QRegularExpression colon(QStringLiteral("\\d:\\d"));
    return word.contains(colon);
}

void DecimalCommas::mend(QList<RecognizedWord> &characters)
{
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    for (const RecognizedWord &character : std::as_const(characters)) {
        if (character.isDigit()) {
            top = std::min(top, character.box.top());
            bottom = std::max(bottom, character.box.bottom());
        }
    }
    if (bottom < top)
        return;
    const double commaStartsBelow = top + commaTop * (bottom - top + 1);
    for (qsizetype i = 1; i + 1 < characters.size(); ++i) {
        RecognizedWord &character = characters[i];
        if (character.text == QLatin1String(":") && characters[i - 1].isDigit() &&
            characters[i + 1].isDigit() && character.box.top() > commaStartsBelow)
            character.text = QStringLiteral(",");
    }
}

} // namespace kestrova
