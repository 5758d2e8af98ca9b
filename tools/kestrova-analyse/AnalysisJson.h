#pragma once

#include "analysis/ParsedWarrantyInfo.h"
#include "platform/ocr/OCRError.h"

#include <QString>

namespace kestrova {

// One compact JSON object per analysed file; absent values are null, members in a fixed order.
QString analysisJson(const QString &file, const ParsedWarrantyInfo &info);
QString errorJson(const QString &file, const QString &error);

} // namespace kestrova
