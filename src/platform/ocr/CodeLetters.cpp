/*
 * Replaces ']' with 'J' inside words that read as codes, made only of capitals, digits, '/', '.',
 * '-' and ']'.
 */
#include "platform/ocr/CodeLetters.h"

#include <QRegularExpression>

namespace kestrova {

QString CodeLetters::mended(const QString &word)
{
    static const QRegularExpression code(QStringLiteral("^[A-Z0-9/.\\-\\]]+$"));
    // Only a ']' with a letter or digit on both sides changes: "A]B" becomes "AJB", while "A]"
    // stays as it is.
    static const QRegularExpression hookedJ(QStringLiteral("(?<=[A-Z0-9])\\](?=[A-Z0-9])"));
    if (!word.contains(QLatin1Char(']')) || !code.match(word).hasMatch())
        return word;
    QString mended = word;
    return mended.replace(hookedJ, QStringLiteral("J"));
}

} // namespace kestrova
