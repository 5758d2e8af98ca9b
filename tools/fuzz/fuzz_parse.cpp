// Feeds arbitrary bytes, read as UTF-8 and as UTF-16, to the receipt parser.
#include "analysis/OCRService.h"
#include "core/Clock.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace kestrova;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FixedClock clock(QDateTime(QDate(2026, 1, 10), QTime(12, 0), QTimeZone("Europe/Paris")),
                                  QTimeZone("Europe/Paris"));
    static const OCRService service(clock);
    const auto *bytes = reinterpret_cast<const char *>(data);
    service.parseWarrantyInfo(QString::fromUtf8(bytes, qsizetype(size)));
    // Raw UTF-16 reaches the parser with lone surrogates and every code unit.
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size / 2 * 2);
    service.parseWarrantyInfo(units);
    return 0;
}
