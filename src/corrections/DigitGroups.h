#pragma once

#include "corrections/RecognizedWord.h"

#include <QList>
#include <QString>

namespace kestrova {

// The engine reads an amount whose thousands are set off by a thin space as one word without
// the space ("2190,00"), and the amount rules then find only its last group ("190,00"); a VAT
// rate loses the space before its sign ("20%"). The characters' boxes still show the gap: the
// space is put back where it was printed.
class DigitGroups {
public:
    // Whether the word read is an amount or a rate that may have lost a space.
    static bool mayBeSpaced(const QString &word);

    // The word of these characters, read left to right, with a space wherever a thousands group
    // of an amount, or a rate's sign, stands further from the character before it than the
    // digits stand from each other; a digit the engine read twice over one print counts once.
    static QString spaced(const QList<RecognizedWord> &characters);
};

} // namespace kestrova
