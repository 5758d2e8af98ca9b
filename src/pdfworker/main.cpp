// kestrova-pdf-worker [--memory-mb N] [--cpu-seconds N]
// Reads one request from standard input, answers on standard output, then exits. The
// application starts it for every PDF it reads, so that a document that takes all the memory
// or time there is stopped by the limits below (and by the application's deadline) alone.
#include "platform/pdf/PdfWorkerJob.h"
#include "platform/pdf/PdfWorkerProtocol.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace kestrova;

namespace {

void setLimit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    if (setrlimit(resource, &limit) != 0)
        std::fprintf(stderr, "kestrova-pdf-worker: setrlimit: %s\n", std::strerror(errno));
}

void applyLimits(const QStringList &arguments)
{
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        bool ok = false;
        const qlonglong value = arguments.at(i + 1).toLongLong(&ok);
        if (!ok || value <= 0)
            continue;
        if (arguments.at(i) == QLatin1String("--memory-mb")) {
            // The sanitizers reserve terabytes of address space at start: no limit fits them.
#ifndef KESTROVA_SANITIZED_BUILD
            setLimit(RLIMIT_AS, rlim_t(value) * 1024 * 1024);
#endif
        } else if (arguments.at(i) == QLatin1String("--cpu-seconds")) {
            setLimit(RLIMIT_CPU, rlim_t(value));
        }
    }
}

QByteArray readAll(int fd)
{
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0)
            return bytes;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {};
        }
        if (bytes.size() + got > PdfWorkerProtocol::maxMessageBytes)
            return {};
        bytes.append(chunk, got);
    }
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t put = write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        written += put;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Never outlive the application that waits for the answer.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A document stopped at the memory limit must not leave a core file of that size behind.
    setLimit(RLIMIT_CORE, 0);
    // PDFium runs out of memory where no exception can be caught: end quietly, with a code.
    std::set_terminate([] {
        std::fputs("kestrova-pdf-worker: stopped, out of memory\n", stderr);
        std::_Exit(PdfWorkerProtocol::outOfMemory);
    });
    QCoreApplication app(argc, argv);
    applyLimits(app.arguments());
    try {
        const std::optional<PdfWorkerRequest> request =
            PdfWorkerProtocol::decodeRequest(readAll(STDIN_FILENO));
        if (!request)
            return PdfWorkerProtocol::badRequest;
        const bool written = writeAll(STDOUT_FILENO, PdfWorkerProtocol::encode(PdfWorkerJob::run(*request)));
        return written ? PdfWorkerProtocol::answered : PdfWorkerProtocol::badRequest;
    } catch (const std::bad_alloc &) {
        return PdfWorkerProtocol::outOfMemory;
    }
}
