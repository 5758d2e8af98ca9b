#include "corrections/DoubtfulShortWords.h"

#include "corrections/PageRereader.h"

#include <algorithm>

namespace kestrova {

namespace {

constexpr int longestShortWord = 2;
// Set on the lone quantities of the generated photos read with the best data (seeds 2025, 23
// and 19), which come back below it misread; the same photos pass with Debian's data.
constexpr float doubtfulShortWord = 80;
// At the size a missed character is read at, such a word often comes back doubtful again; at
// twice that size it is read surely.
constexpr int readableHeight = 64;

// Signs made of one upright stroke, which a lone "1" is read as.
bool isStroke(const QString &word)
{
    static const QString strokes = QStringLiteral("|![](){}");
    return !word.isEmpty() &&
           std::all_of(word.begin(), word.end(), [](QChar c) { return strokes.contains(c); });
}

} // namespace

bool DoubtfulShortWords::isDoubtful(const RecognizedWord &word)
{
    return word.text.size() <= longestShortWord &&
           (word.confidence < doubtfulShortWord || isStroke(word.text));
}

void DoubtfulShortWords::reread(QList<RecognizedWord> &words, PageRereader &page)
{
    if (std::count_if(words.begin(), words.end(), isDoubtful) > mostRereads)
        return;
    const int height = wordHeight(words);
    for (RecognizedWord &word : words) {
        if (!isDoubtful(word))
            continue;
        const std::optional<QList<RecognizedWord>> alone = page.readAlone(word.box, height, readableHeight);
        if (alone && alone->size() == 1 && alone->first().confidence >= doubtfulShortWord &&
            alone->first().hasLetterOrDigit()) {
            word.text = alone->first().text;
            word.confidence = alone->first().confidence;
        }
    }
}

} // namespace kestrova
