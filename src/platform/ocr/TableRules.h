#pragma once

struct Pix;

namespace kestrova {

// The rules and box lines of a table on a scanned or photographed page: long, thin, straight
// runs of ink. Left on the page, the engine reads them as "|", "[", "]" or "I" glued to the
// words beside them, or drops the cells they box in; they are whitened before reading.
class TableRules {
public:
    // Whitens the rules of an 8-bit grey page of the given paper shade, in place, and says how
    // many it whitened. Print is what stands darker than the paper; a negative is left alone.
    static int erase(Pix *gray, int paperShade);
};

} // namespace kestrova
