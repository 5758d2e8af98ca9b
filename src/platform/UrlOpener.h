#pragma once

#include "platform/Result.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

class QObject;

namespace kestrova {

// Opens an address in the user's default browser (or a file in its default application).
class UrlOpener {
public:
    using Done = std::function<void(const Result<> &opened)>;

    virtual ~UrlOpener() = default;
    // Hands the address to the desktop. `done` hears, through the event loop and only while
    // `context` lives, whether a program took it; a failure says so in French, for the window.
    virtual void openUrl(const QUrl &url, QObject *context, Done done) = 0;
};

// The desktop's opening command (xdg-open), whose exit status tells whether anything took the
// address: Qt's own opening reports success as soon as the command starts, even when it then
// finds no browser.
class DesktopUrlOpener final : public UrlOpener {
public:
    // A command still running after this long has handed the address over (a browser started in
    // the foreground keeps it running until it closes).
    static constexpr std::chrono::milliseconds handedOver{10000};

    explicit DesktopUrlOpener(QString command = QStringLiteral("xdg-open"));
    void openUrl(const QUrl &url, QObject *context, Done done) override;

    static QString notOpenedText(const QUrl &url);

private:
    QString m_command;
};

} // namespace kestrova
