/*
 * Finds the worker program and runs each request in a fresh process. The encoded request goes to
 * its standard input, then the caller polls every 20 ms until the process ends. The process is
 * killed at the deadline, at the memory limit, or when its unread output grows past the protocol's
 * largest message. Only a normal exit with the answered code and a reply that decodes is returned.
 * Any other ending is logged and counts as exceeded, except a process that never started, which is
 * unavailable.
 */
#include "platform/pdf/PdfWorker.h"

#include "platform/Diagnostics.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace kestrova {

namespace {

const QString workerName = QStringLiteral("kestrova-pdf-worker");
constexpr int pollMilliseconds = 20;

bool isExecutable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Resident memory of a process, read from /proc; 0 when it is gone.
qint64 residentBytes(qint64 pid)
{
    // The second field of statm is resident pages; times the page size gives bytes, so 1000 pages
    // of 4096 bytes make 4,096,000.
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readLine().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

PdfWorker::Outcome exceeded(const char *why)
{
    warning(QStringLiteral("The PDF worker was stopped: ") + QLatin1String(why));
    return PdfWorker::Unanswered::exceeded;
}

PdfWorker::Outcome stopped(QProcess &process, const char *why)
{
    // The killed process is waited for without a limit, so it has ended before the QProcess is
    // destroyed.
    process.kill();
    process.waitForFinished(-1);
    return exceeded(why);
}

} // namespace

PdfWorker::PdfWorker(QString executable, Limits limits)
    : m_executable(std::move(executable))
    , m_limits(limits)
{
}

const PdfWorker &PdfWorker::standard()
{
    static const PdfWorker worker(locate(), Limits{});
    return worker;
}

QString PdfWorker::locate()
{
    // A set variable ends the search; its value is not checked for being executable.
    const QString chosen = qEnvironmentVariable(executableVariable);
    if (!chosen.isEmpty())
        return chosen;
    QStringList candidates;
    if (QCoreApplication::instance()) {
        const QDir here(QCoreApplication::applicationDirPath());
        candidates << here.filePath(workerName)
                   << here.filePath(QStringLiteral(KESTROVA_PDF_WORKER_INSTALLED_DIR "/") + workerName);
    }
#ifdef KESTROVA_PDF_WORKER_BUILD_PATH
    candidates << QStringLiteral(KESTROVA_PDF_WORKER_BUILD_PATH);
#endif
    for (const QString &candidate : std::as_const(candidates)) {
        if (isExecutable(candidate))
            return QDir::cleanPath(candidate);
    }
    // With no candidate found, the bare name is returned and left for QProcess to look up on the
    // PATH.
    return workerName;
}

PdfWorker::Outcome PdfWorker::run(const PdfWorkerRequest &request) const
{
    const QDeadlineTimer deadline(m_limits.deadline);
    // The CPU limit is the deadline rounded up to whole seconds, plus one: 10,000 ms gives 11
    // seconds.
    const qint64 cpuSeconds = std::chrono::ceil<std::chrono::seconds>(m_limits.deadline).count() + 1;
    QProcess process;
    process.setProgram(m_executable);
    process.setArguments({QStringLiteral("--memory-mb"), QString::number(m_limits.memoryMegabytes),
                          QStringLiteral("--cpu-seconds"), QString::number(cpuSeconds)});
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted(int(deadline.remainingTime()))) {
        warning(QStringLiteral("The PDF worker could not be started: %1 %2")
                    .arg(m_executable, process.errorString()));
        return Unanswered::unavailable;
    }
    process.write(PdfWorkerProtocol::encode(request));
    // Closing the channel lets the worker see the end of its request.
    process.closeWriteChannel();
    const qint64 memoryBytes = m_limits.memoryMegabytes * 1024 * 1024;
    // The address-space limit stops the worker in the optimised build; watching its resident
    // memory also covers the sanitizer build, where that limit cannot be set.
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired())
            return stopped(process, "deadline");
        if (residentBytes(process.processId()) > memoryBytes)
            return stopped(process, "memory");
        // The unread output is bounded, so a worker writing endlessly cannot fill this process's
        // memory before it ends.
        if (process.bytesAvailable() > PdfWorkerProtocol::maxMessageBytes)
            return stopped(process, "reply too large");
        process.waitForFinished(pollMilliseconds);
    }
    // The out-of-memory code is tested before the general check so that it is logged as memory.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == PdfWorkerProtocol::outOfMemory)
        return exceeded("memory");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != PdfWorkerProtocol::answered)
        return exceeded("it ended without an answer");
    std::optional<PdfWorkerReply> reply = PdfWorkerProtocol::decodeReply(process.readAllStandardOutput());
    if (!reply)
        return exceeded("its answer did not read");
    return std::move(*reply);
}

} // namespace kestrova
