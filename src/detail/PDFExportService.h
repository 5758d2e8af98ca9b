#pragma once

#include "detail/CertificateContent.h"

#include <QByteArray>

#include <optional>

namespace kestrova {

// Draws the one-page warranty certificate into memory. Keeps no state; callable on any thread
// as long as the content was prepared on the interface thread.
class PDFExportService {
public:
    // None when the in-memory PDF writer cannot be set up.
    std::optional<QByteArray> generateCertificatePDF(const CertificateContent &content) const;
};

} // namespace kestrova
