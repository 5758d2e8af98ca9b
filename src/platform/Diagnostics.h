#pragma once

#include <QString>
#include <QStringList>

namespace kestrova {

// One English line for whoever diagnoses a problem, on standard output: the application keeps
// no log file. Safe from any thread; the line is written whole.
void diagnostic(const QString &line);
// One English line about the installation or the environment (missing data, a helper that
// would not start), on standard error.
void warning(const QString &line);

// While one lives, the lines of both streams are kept here instead of being printed, so that a
// test reads what would have been printed. The latest one made takes the lines.
class DiagnosticsCapture {
public:
    DiagnosticsCapture();
    ~DiagnosticsCapture();
    DiagnosticsCapture(const DiagnosticsCapture &) = delete;
    DiagnosticsCapture &operator=(const DiagnosticsCapture &) = delete;

    // The standard output lines, each followed by a line feed, as the terminal would show them.
    QString printed() const;
    QStringList warnings() const;

private:
    friend void diagnostic(const QString &line);
    friend void warning(const QString &line);

    DiagnosticsCapture *m_previous;
    QStringList m_printed;
    QStringList m_warnings;
};

} // namespace kestrova
