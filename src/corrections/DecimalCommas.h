#pragma once

#include "corrections/RecognizedWord.h"

#include <QList>
#include <QString>

namespace kestrova {

// On a blurred photo the engine may read the decimal comma of an amount as a colon ("19:90",
// "5:5 %"). The characters' boxes tell them apart: a colon stands as tall as a small letter,
// a comma hangs at the foot of the digits. Times ("16:04") keep their colon.
class DecimalCommas {
public:
    // Whether the word read holds a colon between digits.
    static bool mayHoldOne(const QString &word);

    // Writes each colon between digits that hangs at the digits' foot as the comma it is.
    static void mend(QList<RecognizedWord> &characters);
};

} // namespace kestrova
