/*
 * A PdfOpener whose files are opened and read by QtPdfFile.
 */
#pragma once

#include "platform/ocr/PdfOpener.h"

namespace kestrova {

class QtPdfOpener final : public PdfOpener {
public:
    std::unique_ptr<PdfFile> open(const QByteArray &bytes) const override;
};

} // namespace kestrova
