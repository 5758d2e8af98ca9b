#pragma once

#include "platform/ocr/RecognizedWord.h"

#include <QList>
#include <QString>

namespace kestrova {

// The engine reads an amount whose thousands are set off by a thin space as one word without
// the space ("2190,00"), and the amount rules then find only its last group ("190,00"). The
// characters' boxes still show the gap: the space is put back where it was printed.
class DigitGroups {
public:
    // Whether the word read is an amount whose thousands may have been set off.
    static bool mayBeGrouped(const QString &word);

    // The word of these characters, read left to right, with a space wherever a thousands group
    // of an amount stands further from the digit before it than the digits stand from each other.
    static QString spaced(const QList<RecognizedWord> &characters);
};

} // namespace kestrova
