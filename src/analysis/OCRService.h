#pragma once

#include "analysis/ParsedWarrantyInfo.h"
#include "core/Clock.h"

#include <QString>

namespace kestrova {

// The receipt engine: turns the text of a receipt or invoice into purchase data.
// It keeps no state between calls; the clock only serves dates written without a year.
class OCRService {
public:
    explicit OCRService(const Clock &clock = SystemClock::instance());

    // Never fails: whatever no rule finds stays empty.
    ParsedWarrantyInfo parseWarrantyInfo(const QString &text) const;

private:
    const Clock &m_clock;
};

} // namespace kestrova
