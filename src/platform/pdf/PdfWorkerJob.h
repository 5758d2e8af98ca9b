#pragma once

#include "platform/pdf/PdfWorkerProtocol.h"

#include <chrono>

namespace kestrova {

// The work the PDF worker process does for one request, with QtPdf. Runs inside the worker,
// where the limits on memory and time apply; it knows nothing of them.
class PdfWorkerJob {
public:
    // The pixels the check draws at most: half of what the worker was seen to draw within its
    // limits (forty pages of 200 inches square, at a quarter).
    static constexpr qint64 checkPixelBudget = 250'000'000;

    // The time the check draws at most, well within the worker's deadline: on a machine busy
    // with other work, fewer pages are shown rather than the document refused.
    static constexpr std::chrono::milliseconds checkTimeBudget{3000};

    static PdfWorkerReply run(const PdfWorkerRequest &request,
                              std::chrono::milliseconds checkTime = checkTimeBudget);
};

} // namespace kestrova
