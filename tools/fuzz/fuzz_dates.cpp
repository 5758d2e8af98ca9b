// Feeds arbitrary text to the date and warranty-length readers.
#include "analysis/DateRules.h"
#include "core/Clock.h"

#include <cstddef>
#include <cstdint>

using namespace kestrova;

// The clock is built once for all inputs and fixed, so results do not depend on today. Every
// reader gets the same text and its results are discarded; monthsBetween runs only when both dates
// were extracted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FixedClock clock(QDateTime(QDate(2026, 1, 10), QTime(12, 0), QTimeZone("Europe/Paris")),
                                  QTimeZone("Europe/Paris"));
    const DateRules rules(clock);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    rules.parseDate(text);
    const auto purchase = rules.extractPurchaseDate(text);
    const auto end = rules.extractWarrantyEndDate(text);
    DateRules::extractWarrantyMonths(text);
    if (purchase && end)
        rules.monthsBetween(*purchase, *end);
    return 0;
}
