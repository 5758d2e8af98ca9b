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
    const QFileInfo info(QDir(workingDirectory), path);
    if (!info.isFile() || info.size() > UserFileReader::maxBytes)
        return std::nullopt;
    return info.absoluteFilePath();
}

} // namespace

bool LaunchRequest::isAcceptedLink(const QString &text)
{
    const auto link = DeepLink::parse(text);
    return link && (link->isFilter() || link->isAddAction());
}

LaunchRequest LaunchRequest::parse(const QStringList &arguments, const QString &workingDirectory,
                                   const QStringList &knownFlags)
{
    LaunchRequest request;
    for (const QString &argument : arguments.mid(0, maxArguments)) {
        if (knownFlags.contains(argument))
            request.flags << argument;
        else if (isAcceptedLink(argument))
            request.links << argument;
        else if (const auto path =
                     argument.startsWith(u'-') ? std::nullopt : documentPath(argument, workingDirectory))
            request.files << *path;
        else
            request.rejected << argument;
    }
    request.rejected += arguments.mid(maxArguments);
    return request;
}

QStringList LaunchRequest::arguments() const
{
    return flags + links + files;
}

} // namespace kestrova
