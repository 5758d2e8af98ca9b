#pragma once

#include <leptonica/allheaders.h>

#include <memory>

namespace kestrova {

// Leptonica's pictures, lists of pictures and box lists, released when they go out of scope.
struct PixReleaser {
    void operator()(Pix *pix) const { pixDestroy(&pix); }
};
struct BoxaReleaser {
    void operator()(Boxa *boxa) const { boxaDestroy(&boxa); }
};
struct PixaReleaser {
    void operator()(Pixa *pixa) const { pixaDestroy(&pixa); }
};
using PixPointer = std::unique_ptr<Pix, PixReleaser>;
using PixaPointer = std::unique_ptr<Pixa, PixaReleaser>;
using BoxaPointer = std::unique_ptr<Boxa, BoxaReleaser>;

} // namespace kestrova
