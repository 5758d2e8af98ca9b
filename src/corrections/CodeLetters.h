#pragma once

#include <QString>

namespace kestrova {

// The engine reads the hooked capital J of a serif face as "]", ")" or "}". A reference code
// (capitals and digits: "MTJ73ZM/A") never holds a bracket, so a closing one standing between two
// of its letters or digits, with none to open it, is that J.
class CodeLetters {
public:
    static QString mended(const QString &word);
};

} // namespace kestrova
