#pragma once

#include "core/WarrantyViewModel.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <optional>

namespace kestrova {

class Preferences;

// Turns what comes from outside into the main window's state: "kestrova" links, documents
// opened with the application, the pending filter and action left by a desktop shortcut, and
// the arguments of a later launch forwarded by the running instance.
class OpenRequestHandler final : public QObject {
    Q_OBJECT

public:
    OpenRequestHandler(WarrantyViewModel &viewModel, Preferences &standardSettings,
                       QObject *parent = nullptr);

    // "expiringSoon", "active" and "expired" name their filter; anything else means all.
    static WarrantyViewModel::FilterOption filterForValue(const QString &value);

public slots:
    // A URL as handed to the application: a "kestrova" link, or a file URL of a document.
    void handleOpenURL(const QString &url);
    void handleDeepLink(const QString &url);
    // Consumes the pending keys; the first step each time the main window appears.
    void handlePendingIntentActions();
    // The arguments of a launch (this one, or a later one forwarded here), from
    // `workingDirectory`. Ends by asking for the main window to come forward.
    void handleLaunch(const QStringList &arguments, const QString &workingDirectory);
    // Whether the main window is on screen: a shortcut used then acts at once rather than at
    // the window's next appearance.
    void setWindowShown(bool shown);

public:
    // Documents are read off the interface thread, one request after another, in order.
    bool isReadingDocuments() const { return m_reading; }

signals:
    // Emitted just before the add sheet is asked for; connect directly so the bytes are in place.
    void importedReceiptData(const QByteArray &bytes);
    void activationRequested();
    // A link or a document of a launch that cannot be acted on, and why, in French.
    void openRefused(const QString &message);

private:
    // Each document replaces the one before, so only the last readable of `paths` counts.
    void openDocuments(const QStringList &paths);
    void readNextDocuments();
    void documentRead(const Result<QByteArray> &bytes);
    void syncSettings();

    WarrantyViewModel &m_viewModel;
    Preferences &m_settings;
    bool m_windowShown = false;
    bool m_reading = false;
    QList<QStringList> m_waitingDocuments;
};

} // namespace kestrova
