#pragma once

#include <QString>
#include <QStringList>

namespace kestrova {

// What a launch of the application asks for: known flags, "kestrova" links of the accepted
// forms and documents to open. Everything else on the command line is dropped, here and again
// in the running instance that receives a forwarded launch.
struct LaunchRequest {
    QStringList flags;
    QStringList links;
    // Absolute paths of regular files no larger than UserFileReader::maxBytes.
    QStringList files;
    QStringList rejected;

    // Arguments past the first maxArguments are rejected unexamined: one launch opens one
    // document, and thousands of paths would only cost time.
    static constexpr qsizetype maxArguments = 64;

    static LaunchRequest parse(const QStringList &arguments, const QString &workingDirectory,
                               const QStringList &knownFlags);

    // The accepted arguments, in a form that parses the same from any working directory.
    QStringList arguments() const;
    bool isEmpty() const { return flags.isEmpty() && links.isEmpty() && files.isEmpty(); }

    static bool isAcceptedLink(const QString &text);
};

} // namespace kestrova
