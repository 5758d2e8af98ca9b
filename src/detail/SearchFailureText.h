#pragma once

#include <QString>

namespace kestrova {

// What a finder says when it could not search, so that nobody takes it for "nothing exists", and
// whom it blames: the connection, or the service and its answer.
struct SearchFailureText {
    // Every request failed: no network, or no service within reach.
    static QString noConnection();
    // The position the search needs is not known.
    static QString noPosition();
    // The maps service answered with an error.
    static QString serviceFailed();
    // The maps service's answer was larger than a search reads.
    static QString answerTooLarge();
    // The maps service's answer does not read as places.
    static QString answerUnreadable();
};

} // namespace kestrova
