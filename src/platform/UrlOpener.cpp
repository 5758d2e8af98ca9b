#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace kestrova {

namespace {

// Tells `done` once, from the event loop, unless `context` is gone by then.
UrlOpener::Done answerOnce(QObject *context, UrlOpener::Done done)
{
    auto answered = std::make_shared<bool>(false);
    return [guard = QPointer<QObject>(context), done = std::move(done), answered](const Result<> &opened) {
        if (*answered)
            return;
        *answered = true;
        QTimer::singleShot(0, guard.data(), [guard, done, opened] {
            if (guard)
                done(opened);
        });
    };
}

} // namespace

DesktopUrlOpener::DesktopUrlOpener(QString command)
    : m_command(std::move(command))
{
}

QString DesktopUrlOpener::notOpenedText(const QUrl &url)
{
    if (url.isLocalFile())
        return QString::fromUtf8("Aucune application n'a pu ouvrir ce document.");
    return QString::fromUtf8("Aucune application n'a pu ouvrir ce lien : vérifiez qu'un navigateur web est "
                             "installé.");
}

void DesktopUrlOpener::openUrl(const QUrl &url, QObject *context, Done done)
{
    const Done answer = answerOnce(context, std::move(done));
    const Result<> failed = Failure{notOpenedText(url)};
    const QString command = QStandardPaths::findExecutable(m_command);
    if (command.isEmpty()) {
        // Without the desktop's command Qt still tries the browsers it knows.
        answer(QDesktopServices::openUrl(url) ? Result<>() : failed);
        return;
    }
    // No parent: the command may outlive the window that asked, and is never killed with it.
    auto *process = new QProcess;
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answer, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         answer(failed);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, answer, failed](int code, QProcess::ExitStatus status) {
                         answer(status == QProcess::NormalExit && code == 0 ? Result<>() : failed);
                         process->deleteLater();
                     });
    QTimer::singleShot(handedOver, process, [answer] { answer({}); });
    // Its complaints reach our standard error; nothing it or a browser it starts prints is kept here.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(command, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
}

} // namespace kestrova
