/*
 * prepareInput runs once on outside text and, in order, caps its length, repairs lone surrogates,
 * normalizes to NFC and cuts overlong lines and runs, so later helpers see bounded text. The other
 * helpers split, trim and collapse using the same two character classes, isLineBreak and
 * isWhiteSpace. They count user-perceived characters by grapheme boundaries and read numbers with
 * std::from_chars, so a reading never depends on the locale.
 */
#include "analysis/TextConventions.h"

#include <QTextBoundaryFinder>

#include <charconv>
#include <cmath>

namespace kestrova::TextConventions {

namespace {

QString withoutLoneSurrogates(const QString &text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        // A well-formed high-low pair is stepped over whole; any other surrogate becomes U+FFFD,
        // so NFC and grapheme breaking see valid UTF-16.
        if (c.isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            result[i] = QChar::ReplacementCharacter;
        }
    }
    return result;
}

// A cut never separates the two halves of a surrogate pair.
qsizetype safeCut(const QString &text, qsizetype at)
{
    // Example: a cut at 10 where index 9 is a high surrogate moves to 9, dropping the whole pair.
    if (at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate())
        return at - 1;
    return at;
}

QString cappedAtLineBoundary(const QString &text)
{
    if (text.size() <= kMaxInputLength)
        return text;
    qsizetype cut = kMaxInputLength;
    // Walks back from the cap to just after the last line break, so the kept text ends with whole
    // lines and the break itself stays.
    while (cut > 0 && !isLineBreak(text.at(cut - 1)))
        --cut;
    if (cut == 0)
        cut = safeCut(text, kMaxInputLength);
    return text.left(cut);
}

QString withLinesCapped(const QString &text)
{
    QString result;
    qsizetype lineStart = 0;
    bool capped = false;
    // Running i up to size() treats the end of the text as one last line end, so the final line is
    // measured too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text.at(i)))
            continue;
        const qsizetype length = i - lineStart;
        if (length > kMaxLineLength) {
            // The result is built only once a line proves too long: everything before that line is
            // copied then, and text with no long line is returned unchanged.
            if (!capped) {
                result = text.left(lineStart);
                capped = true;
            }
            // Keeps the first kMaxLineLength units of the line, one fewer if that would split a
            // surrogate pair.
            result += text.mid(lineStart, safeCut(text, lineStart + kMaxLineLength) - lineStart);
        } else if (capped) {
            result += text.mid(lineStart, length);
        }
        if (capped && i < text.size())
            result += text.at(i);
        lineStart = i + 1;
    }
    return capped ? result : text;
}

QString withRunsCapped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    qsizetype digits = 0;
    qsizetype spaces = 0;
    for (const QChar c : text) {
        // Both counters reset on any other character, and a character is dropped while either
        // count exceeds kMaxRunLength: 70 digits keep their first 64.
        digits = c.isDigit() ? digits + 1 : 0;
        spaces = isWhiteSpace(c) ? spaces + 1 : 0;
        if (digits <= kMaxRunLength && spaces <= kMaxRunLength)
            result.append(c);
    }
    return result;
}

bool isTrimmed(QChar c, bool lineBreaksToo)
{
    return isWhiteSpace(c) || (lineBreaksToo && isLineBreak(c));
}

QString trimmedOf(const QString &text, bool lineBreaksToo)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text.at(start), lineBreaksToo))
        ++start;
    while (end > start && isTrimmed(text.at(end - 1), lineBreaksToo))
        --end;
    return text.mid(start, end - start);
}

} // namespace

QString prepareInput(const QString &text)
{
    const QString capped = cappedAtLineBoundary(text);
    return withRunsCapped(
        withLinesCapped(withoutLoneSurrogates(capped).normalized(QString::NormalizationForm_C)));
}

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    // U+000A to U+000D (LF, VT, FF, CR), NEL and the line and paragraph separators; a CR LF pair
    // counts as two breaks.
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool isWhiteSpace(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text.at(i))) {
            lines.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    // The text after the last break is always appended, so "a\r\nb" gives "a", "" and "b", and
    // trailing breaks give empty lines.
    lines.append(text.mid(start));
    return lines;
}

QString trimmedWhiteSpace(const QString &text)
{
    return trimmedOf(text, false);
}

QString trimmedWhiteSpaceAndLineBreaks(const QString &text)
{
    return trimmedOf(text, true);
}

QString collapsedSpaces(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        // Example: "a \n\tb" becomes "a b"; a leading or trailing run stays as one space.
        const bool space = isWhiteSpace(c) || isLineBreak(c);
        if (space && !inRun)
            result.append(u' ');
        else if (!space)
            result.append(c);
        inRun = space;
    }
    return result;
}

QString withoutWhiteSpace(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // U+180E is no longer a space separator, yet patterns still take it for horizontal space.
        if (!isWhiteSpace(c) && c != QChar(0x180E))
            result.append(c);
    }
    return result;
}

qsizetype characterCount(const QString &text)
{
    // Each boundary found after the start closes one cluster, so counting boundaries counts
    // characters.
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString leftCharacters(const QString &text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1)
            return text;
        end = next;
    }
    return text.left(end);
}

std::optional<double> readDecimal(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QByteArray ascii;
    ascii.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool allowed =
            (u >= u'0' && u <= u'9') || u == u'.' || u == u'e' || u == u'E' || u == u'+' || u == u'-';
        // Only ASCII digits, '.', 'e', 'E' and signs pass, so each UTF-16 unit fits the char it is
        // stored in.
        if (!allowed)
            return std::nullopt;
        ascii.append(char(u));
    }
    const char *first = ascii.constData();
    const char *last = first + ascii.size();
    // from_chars takes no leading plus; a C-locale reading does.
    if (*first == '+' && ascii.size() > 1 && first[1] != '-' && first[1] != '+')
        ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // The whole text must be consumed, so "1.2.3" or "5-" gives nothing; an out-of-range exponent
    // is refused too.
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readAmount(const QString &text)
{
    // Example: "12,50" reads 12.5, while "1.234,50" becomes "1.234.50" and is refused.
    return readDecimal(QString(text).replace(u',', u'.'));
}

std::optional<qint64> readInteger(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    QByteArray digits;
    for (; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        digits.append(char(u));
    }
    // The sign goes back in front so from_chars applies it, letting the lowest 64-bit value be
    // read.
    if (negative)
        digits.prepend('-');
    qint64 value = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    if (error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;
    return value;
}

double roundToCents(double value)
{
    // Example: -0.125 gives round(-12.5) = -13, then -0.13.
    return std::round(value * 100.0) / 100.0;
}

QString capitalized(const QString &words)
{
    QString result = words.toLower();
    bool wordStart = true;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        const bool delimiter = isWhiteSpace(c) || isLineBreak(c);
        if (wordStart && !delimiter)
            result[i] = c.toUpper();
        wordStart = delimiter;
    }
    return result;
}

QStringList utf8List(std::initializer_list<const char *> words)
{
    QStringList list;
    for (const char *word : words)
        list.append(QString::fromUtf8(word));
    return list;
}

bool containsUpperCase(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is read as one code point, so upper-case letters outside the BMP count;
        // its low half, checked next, never matches.
        const char32_t code = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                  : text.at(i).unicode();
        const auto category = QChar::category(code);
        if (category == QChar::Letter_Uppercase || category == QChar::Letter_Titlecase)
            return true;
    }
    return false;
}

bool startsWithAny(const QString &text, const QStringList &prefixes)
{
    for (const QString &prefix : prefixes) {
        if (text.startsWith(prefix))
            return true;
    }
    return false;
}

bool containsAny(const QString &text, const QStringList &needles)
{
    for (const QString &needle : needles) {
        if (text.contains(needle))
            return true;
    }
    return false;
}

} // namespace kestrova::TextConventions
