/*
 * Hands a share item to other programs on a Linux desktop: copy() puts text on the clipboard, or a
 * PDF as data plus a file URL, and sendByEmail() opens a mail composer. Both write the PDF afresh
 * into the private temporary folder under a name trimmed to fit. For e-mail, the desktop portal's
 * ComposeEmail is tried first over the session bus, with the file passed as an open descriptor.
 * xdg-email is launched instead when the bus is not connected, cannot carry descriptors, the file
 * cannot be opened, or the portal call fails. The launcher is injected, so the fallback can run
 * without starting a real program.
 */
#include "platform/files/DesktopShareService.h"

#include "platform/Diagnostics.h"
#include "platform/files/PrivateTempFolder.h"

#include <QClipboard>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QUrl>

#include <memory>

namespace kestrova {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kEmailInterface = QStringLiteral("org.freedesktop.portal.Email");
// A portal that does not answer within this time is taken as absent.
constexpr int kPortalTimeoutMs = 5000;
// File systems take 255 bytes per name; a long product name must not make the write fail.
constexpr qsizetype kMaxFileNameBytes = 200;

// The stem is cut one character at a time until stem plus ".pdf" is at most 200 UTF-8 bytes, and a
// trailing low surrogate goes together with its high one so no half pair is left. Example: a
// 250-byte stem loses characters until at most 196 bytes remain. A name without ".pdf" gains the
// suffix.
QString fittedFileName(const QString &fileName)
{
    const QString suffix = QStringLiteral(".pdf");
    QString stem = fileName.endsWith(suffix) ? fileName.chopped(suffix.size()) : fileName;
    while (!stem.isEmpty() && (stem + suffix).toUtf8().size() > kMaxFileNameBytes)
        stem.chop(stem.size() > 1 && stem.at(stem.size() - 1).isLowSurrogate() ? 2 : 1);
    return stem + suffix;
}

QMimeData *documentMimeData(const ShareItem &item, const QString &path)
{
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("application/pdf"), item.document);
    // When no file could be written, only the PDF bytes go on the clipboard.
    if (!path.isEmpty()) {
        const QUrl url = QUrl::fromLocalFile(path);
        mime->setUrls({url});
        // File managers of GNOME lineage paste files from this list rather than from the URLs.
        mime->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + url.toEncoded());
    }
    return mime;
}

} // namespace

DesktopShareService::DesktopShareService(PrivateTempFolder &folder, QDBusConnection bus, Launcher launcher)
    : m_folder(folder)
    , m_bus(std::move(bus))
    , m_launcher(std::move(launcher))
{
    // Lets QtDBus marshal the descriptor list that sendByEmail puts in the portal options.
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
}

DesktopShareService &DesktopShareService::instance()
{
    static DesktopShareService service(PrivateTempFolder::application(), QDBusConnection::sessionBus(),
                                       [](const QString &program, const QStringList &arguments) {
                                           return QProcess::startDetached(program, arguments);
                                       });
    return service;
}

// Empty when the folder cannot be made or there is no document; otherwise the file is rewritten
// with owner-only rights, replacing one of the same name.
QString DesktopShareService::writeDocument(const ShareItem &item) const
{
    const QString folder = m_folder.path();
    if (folder.isEmpty() || !item.hasDocument())
        return {};
    const QString path = QDir(folder).filePath(fittedFileName(item.fileName));
    return writePrivateFile(path, item.document) ? path : QString();
}

void DesktopShareService::copy(const ShareItem &item)
{
    // Only the text itself: a pasted advertisement must not carry our own line.
    if (!item.hasDocument()) {
        QGuiApplication::clipboard()->setText(item.text);
        return;
    }
    // Without a file the data alone still pastes into programs that take PDF data.
    QGuiApplication::clipboard()->setMimeData(documentMimeData(item, writeDocument(item)));
}

QStringList DesktopShareService::xdgEmailArguments(const ShareItem &item, const QString &documentPath)
{
    // Every outside text follows its option, so none can be read as an option itself.
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), item.subject,
                          QStringLiteral("--body"), item.text};
    if (!documentPath.isEmpty())
        arguments << QStringLiteral("--attach") << documentPath;
    return arguments;
}

void DesktopShareService::sendWithXdgEmail(const ShareItem &item, const QString &documentPath,
                                           const std::function<void(bool)> &done) const
{
    // done is called before this returns, unlike the portal path, which answers from the event
    // loop.
    const bool started = m_launcher(QStringLiteral("xdg-email"), xdgEmailArguments(item, documentPath));
    if (!started)
        diagnostic(QStringLiteral("Share error: no mail program could be opened"));
    done(started);
}

void DesktopShareService::sendByEmail(const ShareItem &item, std::function<void(bool opened)> done)
{
    const QString documentPath = writeDocument(item);
    // A document that exists but could not be written stops the send, rather than opening a mail
    // without its attachment.
    if (item.hasDocument() && documentPath.isEmpty()) {
        diagnostic(QStringLiteral("Share error: the document could not be written for the mail program"));
        done(false);
        return;
    }
    if (!m_bus.isConnected()) {
        sendWithXdgEmail(item, documentPath, done);
        return;
    }
    QVariantMap options{{QStringLiteral("subject"), item.subject}, {QStringLiteral("body"), item.text}};
    // The portal takes attachments as open files, which the bus must be able to carry.
    auto attachment = std::make_shared<QFile>(documentPath);
    if (!documentPath.isEmpty()) {
        if (!(m_bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing) ||
            !attachment->open(QIODevice::ReadOnly)) {
            sendWithXdgEmail(item, documentPath, done);
            return;
        }
        options.insert(QStringLiteral("attachment_fds"), QVariant::fromValue(QList<QDBusUnixFileDescriptor>{
                                                             QDBusUnixFileDescriptor(attachment->handle())}));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kEmailInterface,
                                                       QStringLiteral("ComposeEmail"));
    call << QString() << options;
    // A timeout after kPortalTimeoutMs counts as an error and so leads to xdg-email, like a
    // missing portal.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kPortalTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [this, watcher, item, documentPath, attachment, done = std::move(done)] {
                         // deleteLater rather than delete, because the watcher is still inside its
                         // own finished signal.
                         watcher->deleteLater();
                         if (watcher->isError())
                             sendWithXdgEmail(item, documentPath, done);
                         else
                             done(true);
                     });
}

} // namespace kestrova
