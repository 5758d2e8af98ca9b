#pragma once

#include "platform/ocr/LeptonicaPointers.h"

namespace kestrova {

// The straight runs of ink of a one-bit page at least a given length long, along its rows or
// down its columns: what an opening by a line of that length keeps, found in one pass over the
// ink where the opening shifts the whole page once per pixel of the line.
class LongRuns {
public:
    static PixPointer alongRows(Pix *ink, int length);
    static PixPointer downColumns(Pix *ink, int length);
};

} // namespace kestrova
