#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

// Conventions every rule of the receipt engine shares: line splitting, trimming,
// character counts, reading numbers and rounding money.
namespace TextConventions {

// Text beyond this is not read: a receipt is a few pages, and hostile text must not stall a parse.
inline constexpr qsizetype kMaxInputLength = 512 * 1024;
// Rules look at no more of a line than this.
inline constexpr qsizetype kMaxLineLength = 1024;

// Runs of digits or of white space are cut to this length: no amount, date or code is that
// long, every rule that counts positions looks less far, and patterns stay linear on them.
inline constexpr qsizetype kMaxRunLength = 64;

// Prepares outside text once on entry: lone surrogates replaced, NFC, length capped at a
// line boundary, overlong lines and runs cut.
QString prepareInput(const QString &text);

bool isLineBreak(QChar c);
// Tab and the Unicode space separators (Zs, which holds U+00A0 and U+202F).
bool isWhiteSpace(QChar c);

// Cuts at every line-break character; consecutive breaks give empty lines.
QStringList splitLines(const QString &text);

QString trimmedWhiteSpace(const QString &text);
QString trimmedWhiteSpaceAndLineBreaks(const QString &text);
// Every run of white space and line breaks (`\s+`) becomes one space; nothing is trimmed.
QString collapsedSpaces(const QString &text);
// Removes every horizontal white-space character (tab, space, no-break spaces…).
QString withoutWhiteSpace(const QString &text);

// Counts of user-perceived characters (extended grapheme clusters).
qsizetype characterCount(const QString &text);
QString leftCharacters(const QString &text, qsizetype count);

// One C-locale decimal number making up the whole text, or nothing.
std::optional<double> readDecimal(const QString &text);
// Reading an amount: "," becomes "." first.
std::optional<double> readAmount(const QString &text);
// An optional sign then ASCII digits, within 64 bits.
std::optional<qint64> readInteger(const QString &text);

// The engine's only rounding of money: halves away from zero, to the cent.
double roundToCents(double value);

// Upper-cases the first letter of each word (words are delimited by white space and line
// breaks) and lower-cases the rest: «DE DIETRICH» gives «De Dietrich».
QString capitalized(const QString &words);

// A keyword table written as UTF-8 literals.
QStringList utf8List(std::initializer_list<const char *> words);

bool containsUpperCase(const QString &text);
bool startsWithAny(const QString &text, const QStringList &prefixes);
bool containsAny(const QString &text, const QStringList &needles);

} // namespace TextConventions

} // namespace kestrova
