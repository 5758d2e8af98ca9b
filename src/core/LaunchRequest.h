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
    // Everything else, as written.
    QStringList rejected;
    // The rejected among the examined arguments, in a form that reads the same from any
    // directory: said in the window that handles the launch.
    QStringList unhandled;

    // Arguments past the first maxArguments are rejected unexamined: one launch opens one
    // document, and thousands of paths would only cost time.
    static constexpr qsizetype maxArguments = 64;

    static LaunchRequest parse(const QStringList &arguments, const QString &workingDirectory,
                               const QStringList &knownFlags);

    // The accepted and unhandled arguments, in a form that parses the same from any working
    // directory.
    QStringList arguments() const;
    bool isEmpty() const { return flags.isEmpty() && links.isEmpty() && files.isEmpty(); }

    static bool isAcceptedLink(const QString &text);
    // Why an unhandled argument is not acted on, in French, one sentence each.
    QString refusalText() const;
    static QString refusalText(const QString &unhandledArgument);
};

} // namespace kestrova
