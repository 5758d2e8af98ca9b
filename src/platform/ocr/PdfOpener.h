#pragma once

#include "platform/ocr/PdfFile.h"

#include <QByteArray>

#include <memory>

namespace kestrova {

// Opens PDF bytes.
class PdfOpener {
public:
    virtual ~PdfOpener() = default;
    // Null when the bytes do not open as a PDF (corrupt, truncated, empty, encrypted).
    virtual std::unique_ptr<PdfFile> open(const QByteArray &bytes) const = 0;
};

} // namespace kestrova
