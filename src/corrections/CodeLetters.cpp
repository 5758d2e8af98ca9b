/*
 * Rewrites each closing bracket between two capitals or digits as J, only in a word of code
 * characters that holds a capital: "MT]73ZM/A" becomes "MTJ73ZM/A", while "12)" stays.
 */
#include "corrections/CodeLetters.h"

#include <QRegularExpression>

namespace kestrova {

QString CodeLetters::mended(const QString &word)
{
    static const QRegularExpression code(QStringLiteral("^[A-Z0-9/.\\-\\])}]+$"));
    static const QRegularExpression hookedJ(QStringLiteral("(?<=[A-Z0-9])[\\])}](?=[A-Z0-9])"));
    static const QRegularExpression capital(QStringLiteral("[A-Z]"));
    if (!code.match(word).hasMatch() || !word.contains(capital))
        return word;
    QString mended = word;
    return mended.replace(hookedJ, QStringLiteral("J"));
}

} // namespace kestrova
