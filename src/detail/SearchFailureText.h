#pragma once

#include <QString>

namespace kestrova {

// What a finder says when it could not search at all, so that nobody takes it for "nothing exists".
struct SearchFailureText {
    // Every request failed: no network, or no service within reach.
    static QString noConnection();
    // The position the search needs is not known.
    static QString noPosition();
};

} // namespace kestrova
