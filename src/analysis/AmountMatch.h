#pragma once

#include <QtGlobal>

namespace kestrova {

// An amount found in one line: where it stands (UTF-16 code units of the line) and its value.
struct AmountMatch {
    qsizetype start = 0;
    qsizetype length = 0;
    double value = 0;

    qsizetype end() const { return start + length; }
};

} // namespace kestrova
