#pragma once

#include "platform/pdf/PdfWorkerProtocol.h"

namespace kestrova {

// The work the PDF worker process does for one request, with QtPdf. Runs inside the worker,
// where the limits on memory and time apply; it knows nothing of them.
class PdfWorkerJob {
public:
    static PdfWorkerReply run(const PdfWorkerRequest &request);
};

} // namespace kestrova
