#pragma once

#include "corrections/RecognizedWord.h"

#include <QList>
#include <QRect>

struct Pix;

namespace kestrova {

// Print that the engine's layout analysis passed over: a lone character, such as a quantity "1"
// alone in its column, is taken for a speck. Its marks are found as specks of ink of a letter's
// height that no word covers, gathered into the words they print side by side, so that each
// can be read on its own.
class MissedInk {
public:
    // Boxes of such print on an 8-bit grey page of the given paper shade, `words` being what was
    // read on it; none when no word tells the letters' height, or when so much was missed that
    // it is not print (a photo's grain).
    static QList<QRect> words(Pix *gray, int paperShade, const QList<RecognizedWord> &read);
};

} // namespace kestrova
