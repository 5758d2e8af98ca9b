#include "core/OpenRequestHandler.h"

#include "core/DeepLink.h"
#include "core/LaunchRequest.h"
#include "core/SystemShortcuts.h"
#include "platform/BackgroundWork.h"
#include "platform/Diagnostics.h"
#include "platform/Preferences.h"
#include "platform/UserFileReader.h"

#include <QUrl>

namespace kestrova {

OpenRequestHandler::OpenRequestHandler(WarrantyViewModel &viewModel, Preferences &standardSettings,
                                       QObject *parent)
    : QObject(parent)
    , m_viewModel(viewModel)
    , m_settings(standardSettings)
{
}

WarrantyViewModel::FilterOption OpenRequestHandler::filterForValue(const QString &value)
{
    using Filter = WarrantyViewModel::FilterOption;
    if (value == QStringLiteral("expiringSoon"))
        return Filter::expiringSoon;
    if (value == QStringLiteral("active"))
        return Filter::active;
    if (value == QStringLiteral("expired"))
        return Filter::expired;
    return Filter::all;
}

void OpenRequestHandler::handleOpenURL(const QString &url)
{
    const auto scheme = DeepLink::schemeOf(url);
    if (scheme == QStringLiteral("kestrova")) {
        handleDeepLink(url);
        return;
    }
    if (scheme != QStringLiteral("file"))
        return;
    const QUrl fileUrl(url);
    if (fileUrl.isValid() && fileUrl.isLocalFile())
        openDocuments({fileUrl.toLocalFile()});
}

void OpenRequestHandler::handleDeepLink(const QString &url)
{
    const auto link = DeepLink::parse(url);
    if (!link)
        return;
    if (link->isFilter())
        m_viewModel.setSelectedFilter(filterForValue(link->value));
    else if (link->isAddAction())
        m_viewModel.setShowingAddSheet(true);
}

void OpenRequestHandler::handlePendingIntentActions()
{
    // Another process wrote the keys.
    syncSettings();
    // Each key goes as soon as it is read, whatever it holds, so it acts at most once.
    if (const auto filter = m_settings.value(SystemShortcuts::pendingFilterKey)) {
        m_settings.remove(SystemShortcuts::pendingFilterKey);
        m_viewModel.setSelectedFilter(filterForValue(filter->toString()));
    }
    if (const auto action = m_settings.value(SystemShortcuts::pendingActionKey)) {
        m_settings.remove(SystemShortcuts::pendingActionKey);
        if (action->toString() == QStringLiteral("addWarranty"))
            m_viewModel.setShowingAddSheet(true);
    }
    syncSettings();
}

void OpenRequestHandler::syncSettings()
{
    // A key that could not be removed acts once more at the next launch; nothing else is lost.
    if (const Result<> synced = m_settings.sync(); !synced)
        warning(synced.error().description);
}

void OpenRequestHandler::handleLaunch(const QStringList &arguments, const QString &workingDirectory)
{
    const LaunchRequest request =
        LaunchRequest::parse(arguments, workingDirectory, SystemShortcuts::launchFlags());
    // The launching process wrote the pending key before handing over; a hidden window
    // consumes it when it next appears.
    if (!request.flags.isEmpty() && m_windowShown)
        handlePendingIntentActions();
    for (const QString &link : request.links)
        handleDeepLink(link);
    if (!request.files.isEmpty())
        openDocuments(request.files);
    if (!request.unhandled.isEmpty())
        emit openRefused(request.refusalText());
    emit activationRequested();
}

void OpenRequestHandler::setWindowShown(bool shown)
{
    m_windowShown = shown;
}

void OpenRequestHandler::openDocuments(const QStringList &paths)
{
    // Requests that pile up while a slow disk answers are not all kept.
    constexpr qsizetype maxWaiting = 16;
    if (m_waitingDocuments.size() >= maxWaiting)
        return;
    m_waitingDocuments.append(paths);
    if (!m_reading)
        readNextDocuments();
}

void OpenRequestHandler::readNextDocuments()
{
    if (m_waitingDocuments.isEmpty())
        return;
    m_reading = true;
    const QStringList paths = m_waitingDocuments.takeFirst();
    runInBackground<Result<QByteArray>>(
        outsideFilePool(), this,
        [paths]() -> Result<QByteArray> {
            // An unreadable file leaves the one before it; with none readable, the last one named
            // says why.
            std::optional<Failure> lastRefusal;
            for (auto path = paths.crbegin(); path != paths.crend(); ++path) {
                Result<QByteArray> bytes = UserFileReader::read(*path);
                if (bytes)
                    return bytes;
                if (!lastRefusal)
                    lastRefusal = bytes.error();
            }
            return lastRefusal.value_or(Failure{});
        },
        [this](const Result<QByteArray> &bytes) { documentRead(bytes); });
}

void OpenRequestHandler::documentRead(const Result<QByteArray> &bytes)
{
    m_reading = false;
    if (bytes) {
        emit importedReceiptData(*bytes);
        m_viewModel.setShowingAddSheet(true);
    } else {
        emit openRefused(bytes.error().description);
    }
    readNextDocuments();
}

} // namespace kestrova
