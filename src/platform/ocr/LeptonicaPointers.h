#pragma once

#include <leptonica/allheaders.h>

#include <memory>

namespace kestrova {

// Leptonica's pictures and box lists, released when they go out of scope.
struct PixReleaser {
    void operator()(Pix *pix) const { pixDestroy(&pix); }
};
struct BoxaReleaser {
    void operator()(Boxa *boxa) const { boxaDestroy(&boxa); }
};
using PixPointer = std::unique_ptr<Pix, PixReleaser>;
using BoxaPointer = std::unique_ptr<Boxa, BoxaReleaser>;

} // namespace kestrova
