#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

// What a launch of the application asks for: known flags, "kestrova" links of the accepted
// forms and documents to open. Everything else on the command line is dropped, here and again
// in the running instance that receives a forwarded launch.
struct LaunchRequest {
    QStringList flags;
    QStringList links;
    // Absolute paths of regular files no larger than maxDocumentBytes.
    QStringList files;
    QStringList rejected;

    static LaunchRequest parse(const QStringList &arguments, const QString &workingDirectory,
                               const QStringList &knownFlags);

    // The accepted arguments, in a form that parses the same from any working directory.
    QStringList arguments() const;
    bool isEmpty() const { return flags.isEmpty() && links.isEmpty() && files.isEmpty(); }

    // A receipt is a photo or a few PDF pages; anything larger is not one.
    static constexpr qint64 maxDocumentBytes = 50 * 1024 * 1024;
    static bool isAcceptedLink(const QString &text);
    // The bytes of a regular file within the size cap, or none.
    static std::optional<QByteArray> readDocument(const QString &path);
};

} // namespace kestrova
