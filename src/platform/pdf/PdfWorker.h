#pragma once

#include "platform/Result.h"
#include "platform/pdf/PdfWorkerProtocol.h"

#include <QString>

#include <chrono>

namespace kestrova {

// Runs one request in a kestrova-pdf-worker process, bounded in memory and time: PDFium cannot
// be interrupted, so a document that takes too much is stopped by killing its process.
// Blocks the calling thread until the answer or the deadline: never call it on the interface thread.
class PdfWorker {
public:
    struct Limits {
        qint64 memoryMegabytes = 768;
        std::chrono::milliseconds deadline{10'000};
    };

    // Why no reply came.
    enum class Unanswered {
        exceeded,    // killed at a limit, crashed, or answered nonsense: the document is not read
        unavailable, // the worker could not be started
    };

    // The reply, which says whether the document opened, or why there is none.
    using Outcome = Result<PdfWorkerReply, Unanswered>;

    // The environment variable that names the worker to run instead of the one found.
    static constexpr const char *executableVariable = "KESTROVA_PDF_WORKER";

    PdfWorker(QString executable, Limits limits);

    // The installed worker with the usual limits, for the whole process.
    static const PdfWorker &standard();
    // $KESTROVA_PDF_WORKER, else beside this program, else in the installation's libexec,
    // else where the build put it.
    static QString locate();

    Outcome run(const PdfWorkerRequest &request) const;

    const Limits &limits() const { return m_limits; }

private:
    QString m_executable;
    Limits m_limits;
};

} // namespace kestrova
