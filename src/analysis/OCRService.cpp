#include "analysis/OCRService.h"

namespace kestrova {

OCRService::OCRService(const Clock &clock) : m_clock(clock) {}

ParsedWarrantyInfo OCRService::parseWarrantyInfo(const QString &text) const
{
    Q_UNUSED(text);
    Q_UNUSED(m_clock);
    return {};
}

} // namespace kestrova
