#pragma once

#include <QRegularExpression>
#include <QString>

namespace kestrova::test {

// Rows as a person reads them: the double space that keeps a column apart counts as one.
inline QString withSingleSpaces(QString text)
{
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    return text.replace(spaces, QStringLiteral(" "));
}

} // namespace kestrova::test
