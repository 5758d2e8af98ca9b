/*
 * Sorts launch arguments into known flags, accepted links, openable files and rejected ones, and
 * words the refusals in French. parse examines the first maxArguments arguments in order, each
 * against flags, then links, then files. Anything else goes into rejected as written and into
 * unhandled in its directory-independent form. arguments() rebuilds the accepted and unhandled
 * parts in the order flags, links, files, unhandled.
 */
#include "core/LaunchRequest.h"

#include "core/DeepLink.h"
#include "platform/UserFileReader.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kestrova {

namespace {

std::optional<QString> documentPath(const QString &argument, const QString &workingDirectory)
{
    QString path = argument;
    if (const auto scheme = DeepLink::schemeOf(argument)) {
        if (*scheme != QStringLiteral("file"))
            return std::nullopt;
        const QUrl url(argument);
        if (!url.isValid() || !url.isLocalFile())
            return std::nullopt;
        path = url.toLocalFile();
    }
    if (path.isEmpty())
        return std::nullopt;
    // A relative path is resolved against the launching process's directory, not this one's.
    const QFileInfo info(QDir(workingDirectory), path);
    // Missing paths, directories and files over the reader's limit are refused here.
    if (!info.isFile() || info.size() > UserFileReader::maxBytes)
        return std::nullopt;
    return info.absoluteFilePath();
}

// Links and options as written; a path made absolute, so that the window names the file meant.
QString anywhereForm(const QString &argument, const QString &workingDirectory)
{
    // Empty text, options and anything with a scheme read the same from any directory.
    if (argument.isEmpty() || argument.startsWith(u'-') || DeepLink::schemeOf(argument))
        return argument;
    return QDir(workingDirectory).absoluteFilePath(argument);
}

} // namespace

QString LaunchRequest::refusalText() const
{
    QStringList sentences;
    sentences.reserve(unhandled.size());
    for (const QString &argument : unhandled)
        sentences << refusalText(argument);
    return sentences.join(u'\n');
}

QString LaunchRequest::refusalText(const QString &argument)
{
    const auto scheme = DeepLink::schemeOf(argument);
    // Own links are checked first, then other schemes, then options, and only then paths.
    if (scheme == QStringLiteral("kestrova"))
        return QStringLiteral("Kestrova ne reconnaît pas le lien «\u00A0%1\u00A0».").arg(argument);
    if (scheme && scheme != QStringLiteral("file"))
        return QStringLiteral(
                   "Kestrova n'ouvre pas «\u00A0%1\u00A0» : seuls ses propres liens et les fichiers de "
                   "cet ordinateur s'ouvrent avec lui.")
            .arg(argument);
    if (argument.startsWith(u'-'))
        return QStringLiteral("L'option «\u00A0%1\u00A0» est inconnue.").arg(argument);
    const QUrl url(argument);
    // With a scheme, only a local file URL yields a path; an empty path falls to the general
    // sentence.
    const QString path = scheme ? (url.isLocalFile() ? url.toLocalFile() : QString()) : argument;
    if (const auto refusal = path.isEmpty() ? std::nullopt : UserFileReader::refusal(path))
        return refusal->description;
    return QStringLiteral("Kestrova ne peut pas ouvrir «\u00A0%1\u00A0».").arg(argument);
}

bool LaunchRequest::isAcceptedLink(const QString &text)
{
    const auto link = DeepLink::parse(text);
    return link && (link->isFilter() || link->isAddAction());
}

LaunchRequest LaunchRequest::parse(const QStringList &arguments, const QString &workingDirectory,
                                   const QStringList &knownFlags)
{
    LaunchRequest request;
    // mid clamps, so fewer than maxArguments arguments are all examined.
    for (const QString &argument : arguments.mid(0, maxArguments)) {
        if (knownFlags.contains(argument))
            request.flags << argument;
        else if (isAcceptedLink(argument))
            request.links << argument;
        else if (const auto path =
                     argument.startsWith(u'-') ? std::nullopt : documentPath(argument, workingDirectory))
            request.files << *path;
        else {
            request.rejected << argument;
            request.unhandled << anywhereForm(argument, workingDirectory);
        }
    }
    // The arguments that were not examined get no refusal sentence, since they are not added to
    // unhandled.
    request.rejected += arguments.mid(maxArguments);
    return request;
}

QStringList LaunchRequest::arguments() const
{
    return flags + links + files + unhandled;
}

} // namespace kestrova
