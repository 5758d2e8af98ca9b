#pragma once

#include "ui/Theme.h"

#include <QString>

namespace kestrova {

// One classification of the days remaining drives the capsule's symbol, text and colour and
// the colour of the time line's fill.
struct DetailStatus {
    QString symbol;
    QString text;
    NamedColor color;

    static DetailStatus forDaysRemaining(int days);
};

} // namespace kestrova
