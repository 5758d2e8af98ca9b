#include "platform/ocr/PrintedRowBuilder.h"

#include "platform/ocr/QuantityColumn.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kestrova {

namespace {

// Two words share a row when this much of the smaller one's height overlaps the other's.
constexpr double sameRowOverlap = 0.5;
// Neighbours that tell the page's tilt stand at most this many word heights apart.
constexpr double neighbourReach = 3.0;
// A straightened page leaves a few degrees at most; steeper pairs are not neighbours.
constexpr double steepestSlope = 0.1;
// A word this many times as tall as the page's words, and taller than wide, stands across rows.
constexpr double tallestWord = 2.0;

double centreX(const QRect &box)
{
    return box.left() + box.width() / 2.0;
}

double centreY(const QRect &box)
{
    return box.top() + box.height() / 2.0;
}

// How much of the smaller of two vertical extents the other covers.
double verticalOverlap(double topA, double bottomA, double topB, double bottomB)
{
    const double shared = std::min(bottomA, bottomB) - std::max(topA, topB);
    const double smaller = std::min(bottomA - topA, bottomB - topB);
    return smaller <= 0 ? 0 : shared / smaller;
}

// Two spaces keep a quantity in its own column apart from the price beside it.
bool isQuantityBeforePrice(const RecognizedWord &left, const RecognizedWord &right)
{
    static const QRegularExpression quantity(QStringLiteral("^\\d{1,2}$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression price(QStringLiteral("^\\d{3}[,.]\\d{2}"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    const int gap = right.box.left() - left.box.right() - 1;
    const int height = std::max(left.box.height(), right.box.height());
    return QuantityColumn::standsApart(gap, height) && quantity.match(left.text).hasMatch() &&
           price.match(right.text).hasMatch();
}

class Row {
public:
    explicit Row(const RecognizedWord &word) { m_words.append(word); }

    // How well `word` continues the row, following its last word along the page's slope.
    double fit(const RecognizedWord &word, double slope) const
    {
        const QRect &last = m_words.last().box;
        const double shift = slope * (centreX(word.box) - centreX(last));
        return verticalOverlap(last.top() + shift, last.bottom() + 1 + shift, word.box.top(),
                               word.box.bottom() + 1);
    }

    void add(const RecognizedWord &word) { m_words.append(word); }

    // A table's header and the row below it may come so close that a word overlaps both; the
    // engine put them on lines of their own, and such lines are never one row.
    bool holdsAnotherLineOfTheBlockOf(const RecognizedWord &word) const
    {
        return word.line >= 0 &&
               std::any_of(m_words.begin(), m_words.end(), [&word](const RecognizedWord &held) {
                   return held.block == word.block && held.line != word.line;
               });
    }

    // Where the row would cross the left edge of the page: rows of a tilted page sort by it.
    double height(double slope) const
    {
        double sum = 0;
        for (const RecognizedWord &word : m_words)
            sum += centreY(word.box) - slope * centreX(word.box);
        return sum / double(m_words.size());
    }

    QString text() const
    {
        QString text;
        for (qsizetype i = 0; i < m_words.size(); ++i) {
            if (i > 0)
                text += isQuantityBeforePrice(m_words[i - 1], m_words[i]) ? QStringLiteral("  ")
                                                                          : QStringLiteral(" ");
            text += m_words[i].text;
        }
        return text;
    }

private:
    QList<RecognizedWord> m_words;
};

} // namespace

QList<RecognizedWord> PrintedRowBuilder::withinRows(const QList<RecognizedWord> &words)
{
    const int height = wordHeight(words);
    const auto standsAcross = [height](const RecognizedWord &word) {
        return word.box.height() > word.box.width() && word.box.height() > tallestWord * height;
    };
    // The rest of such a line is the same column misread.
    QList<std::pair<int, int>> misreadLines;
    for (const RecognizedWord &word : words) {
        if (standsAcross(word))
            misreadLines.append({word.block, word.line});
    }
    QList<RecognizedWord> kept;
    for (const RecognizedWord &word : words) {
        const bool onMisreadLine = word.line >= 0 && misreadLines.contains(std::pair(word.block, word.line));
        if (!standsAcross(word) && !onMisreadLine)
            kept.append(word);
    }
    return kept;
}

double PrintedRowBuilder::pageSlope(const QList<RecognizedWord> &words)
{
    std::vector<double> slopes;
    for (const RecognizedWord &word : words) {
        const QRect &a = word.box;
        const RecognizedWord *nearest = nullptr;
        for (const RecognizedWord &other : words) {
            const QRect &b = other.box;
            const bool toTheRight =
                b.left() > a.right() && b.left() - a.right() <= neighbourReach * a.height();
            if (!toTheRight ||
                verticalOverlap(a.top(), a.bottom() + 1, b.top(), b.bottom() + 1) < sameRowOverlap)
                continue;
            if (!nearest || b.left() < nearest->box.left())
                nearest = &other;
        }
        if (!nearest)
            continue;
        const double slope =
            (centreY(nearest->box) - centreY(a)) / std::max(1.0, centreX(nearest->box) - centreX(a));
        if (std::abs(slope) <= steepestSlope)
            slopes.push_back(slope);
    }
    if (slopes.empty())
        return 0;
    const auto middle = slopes.begin() + std::ptrdiff_t(slopes.size() / 2);
    std::nth_element(slopes.begin(), middle, slopes.end());
    return *middle;
}

QStringList PrintedRowBuilder::rows(const QList<RecognizedWord> &words)
{
    QList<RecognizedWord> leftToRight;
    for (const RecognizedWord &word : words) {
        if (!word.text.trimmed().isEmpty() && !word.box.isEmpty())
            leftToRight.append({word.text.trimmed(), word.box, word.confidence, word.block, word.line});
    }
    leftToRight = withinRows(leftToRight);
    std::stable_sort(
        leftToRight.begin(), leftToRight.end(),
        [](const RecognizedWord &a, const RecognizedWord &b) { return a.box.left() < b.box.left(); });
    const double slope = pageSlope(leftToRight);
    std::vector<Row> rows;
    for (const RecognizedWord &word : leftToRight) {
        Row *best = nullptr;
        double bestFit = sameRowOverlap;
        for (Row &row : rows) {
            if (row.holdsAnotherLineOfTheBlockOf(word))
                continue;
            if (const double fit = row.fit(word, slope); fit >= bestFit) {
                best = &row;
                bestFit = fit;
            }
        }
        if (best)
            best->add(word);
        else
            rows.emplace_back(word);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [slope](const Row &a, const Row &b) { return a.height(slope) < b.height(slope); });
    QStringList lines;
    for (const Row &row : rows)
        lines.append(row.text());
    return lines;
}

} // namespace kestrova
