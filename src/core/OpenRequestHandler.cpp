#include "core/OpenRequestHandler.h"

#include "core/DeepLink.h"
#include "core/LaunchRequest.h"
#include "core/SystemShortcuts.h"
#include "platform/Preferences.h"
#include "platform/UserFileReader.h"

#include <QUrl>

namespace kestrova {

OpenRequestHandler::OpenRequestHandler(WarrantyViewModel &viewModel, Preferences &standardSettings, QObject *parent)
    : QObject(parent), m_viewModel(viewModel), m_settings(standardSettings)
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
        openDocument(fileUrl.toLocalFile());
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
    m_settings.sync();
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
    m_settings.sync();
}

void OpenRequestHandler::handleLaunch(const QStringList &arguments, const QString &workingDirectory)
{
    const LaunchRequest request = LaunchRequest::parse(arguments, workingDirectory, SystemShortcuts::launchFlags());
    // The launching process wrote the pending key before handing over; a hidden window
    // consumes it when it next appears.
    if (!request.flags.isEmpty() && m_windowShown)
        handlePendingIntentActions();
    for (const QString &link : request.links)
        handleDeepLink(link);
    for (const QString &file : request.files)
        openDocument(file);
    emit activationRequested();
}

void OpenRequestHandler::setWindowShown(bool shown)
{
    m_windowShown = shown;
}

void OpenRequestHandler::openDocument(const QString &path)
{
    // An unreadable file is ignored silently; the add sheet does not open.
    const Result<QByteArray> bytes = UserFileReader::read(path);
    if (!bytes)
        return;
    emit importedReceiptData(*bytes);
    m_viewModel.setShowingAddSheet(true);
}

} // namespace kestrova
