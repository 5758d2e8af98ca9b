/*
 * Caps text at maxLength; with 3, "ab" followed by a surrogate pair becomes "ab", not a lone half.
 */
#include "platform/OutsideText.h"

namespace kestrova {

QString cappedText(const QString &text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    qsizetype length = std::max<qsizetype>(0, maxLength);
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

} // namespace kestrova
