/*
 * Sends diagnostic and warning lines either to stdout and stderr, flushed at once, or into the
 * newest live DiagnosticsCapture. One mutex guards the capture chain, the captured lists and the
 * writes. Captures form a stack through m_previous, so destroying the newest one brings back the
 * one before it.
 */
#include "platform/Diagnostics.h"

#include <QMutex>

#include <cstdio>

namespace kestrova {

namespace {

QMutex &lock()
{
    // Function-local, so the mutex exists before its first use, whatever order globals are built
    // in.
    static QMutex mutex;
    return mutex;
}

DiagnosticsCapture *g_capture = nullptr;

void write(std::FILE *stream, const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void diagnostic(const QString &line)
{
    const QMutexLocker locker(&lock());
    if (g_capture)
        g_capture->m_printed.append(line);
    else
        write(stdout, line);
}

void warning(const QString &line)
{
    const QMutexLocker locker(&lock());
    if (g_capture)
        g_capture->m_warnings.append(line);
    else
        write(stderr, line);
}

DiagnosticsCapture::DiagnosticsCapture()
{
    const QMutexLocker locker(&lock());
    m_previous = g_capture;
    g_capture = this;
}

DiagnosticsCapture::~DiagnosticsCapture()
{
    const QMutexLocker locker(&lock());
    g_capture = m_previous;
}

QString DiagnosticsCapture::printed() const
{
    const QMutexLocker locker(&lock());
    QString text;
    for (const QString &line : m_printed)
        text += line + QLatin1Char('\n');
    return text;
}

QStringList DiagnosticsCapture::warnings() const
{
    const QMutexLocker locker(&lock());
    return m_warnings;
}

} // namespace kestrova
