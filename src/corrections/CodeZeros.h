#pragma once

#include "corrections/RecognizedWord.h"

#include <QList>
#include <QString>

namespace kestrova {

// The engine may read the zero of a reference code as the letter O ("MTPO3ZD/A" for
// "MTP03ZD/A"). Printed, a zero is as narrow as the code's other digits and a capital O as wide
// as its other capitals: where the face makes capitals wider than digits, the characters' boxes
// tell them apart. The engine may also read one printed zero twice, as "0" and "O" side by side
// ("MTP0O3ZD/A"): their boxes then lie over each other, over the one glyph.
class CodeZeros {
public:
    // Whether the word read is a code (capitals and digits) with an O beside one of its digits.
    static bool mayHoldOne(const QString &word);

    // Reads a zero read twice once, then writes each O beside a digit that is nearer the code's
    // digits in width than its capitals as the zero it is.
    static void mend(QList<RecognizedWord> &characters);
};

} // namespace kestrova
