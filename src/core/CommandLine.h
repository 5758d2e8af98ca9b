#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kestrova {

// What the command line asks of the process, decided before anything graphical starts so
// that help and version need neither a display nor the running instance.
class CommandLine {
public:
    enum class Mode { window, deliverReminders, help, version, usageError };

    struct Option {
        QString flag;
        QString description;
        Mode mode;
    };

    // Arguments without the program name.
    static CommandLine parse(const QStringList &arguments);

    Mode mode() const { return m_mode; }
    // The first option nobody knows, for a usage error.
    const QString &unknownOption() const { return m_unknownOption; }

    static const QList<Option> &options();
    static QString usage();
    static QString versionText();

private:
    Mode m_mode = Mode::window;
    QString m_unknownOption;
};

} // namespace kestrova
