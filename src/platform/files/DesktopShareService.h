#pragma once

#include "platform/files/ShareService.h"

#include <QDBusConnection>
#include <QStringList>

namespace kestrova {

class PrivateTempFolder;

// Sharing on a Linux desktop: the clipboard, and the user's mail program through the desktop's
// e-mail portal, or xdg-email where no portal answers. A shared document is first written to
// the private temporary folder, as other programs take files rather than bytes.
class DesktopShareService final : public ShareService {
public:
    // Starts a program without waiting for it; false when it cannot be started.
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;

    DesktopShareService(PrivateTempFolder &folder, QDBusConnection bus, Launcher launcher);

    void copy(const ShareItem &item) override;
    void sendByEmail(const ShareItem &item, std::function<void(bool opened)> done) override;

    // The document's file in the private folder, written afresh; empty when it cannot be written.
    QString writeDocument(const ShareItem &item) const;
    // The arguments of xdg-email for the item and its written document (if any).
    static QStringList xdgEmailArguments(const ShareItem &item, const QString &documentPath);

    // The session bus, the application's private folder and detached programs.
    static DesktopShareService &instance();

private:
    void sendWithXdgEmail(const ShareItem &item, const QString &documentPath,
                          const std::function<void(bool)> &done) const;

    PrivateTempFolder &m_folder;
    QDBusConnection m_bus;
    Launcher m_launcher;
};

} // namespace kestrova
