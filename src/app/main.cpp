#include "app/KestrovaApp.h"
#include "core/CommandLine.h"
#include "core/LaunchRequest.h"
#include "core/NotificationService.h"
#include "core/SystemShortcuts.h"
#include "core/UnansweredLaunch.h"
#include "library/ApplicationIdentity.h"
#include "platform/Diagnostics.h"
#include "platform/FreedesktopNotificationCenter.h"
#include "platform/HeapTuning.h"
#include "platform/Preferences.h"
#include "platform/QtTranslations.h"
#include "platform/SingleInstance.h"
#include "platform/files/FileSizeLimit.h"
#include "platform/files/PrivateTempFolder.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>

#include <cstdio>

namespace {

kestrova::CommandLine readCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return kestrova::CommandLine::parse(arguments);
}

void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The reminder file lives under the application's data directory, which both modes must agree on.
void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
}

// How long at most a delivery run stays to hear a click on what it showed. A reminder may stay on
// screen until the person comes back (a server does not time notifications out while the session
// is idle), and only this process hears its click; the run ends sooner once every reminder it
// showed is closed or the server leaves.
constexpr int kClickWaitMs = 12 * 3600 * 1000;
// Meanwhile it shows what comes due, as the timer's hourly runs would have.
constexpr int kDeliveryIntervalMs = 5 * 60 * 1000;

// Run by the systemd user timer: shows what is due, opens no window unless a reminder is clicked.
int deliverReminders(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    nameApplication();
    kestrova::Preferences preferences;
    if (!preferences.notificationsEnabled())
        return 0;
    kestrova::FreedesktopNotificationCenter center;
    center.setRewording(&kestrova::NotificationService::asShownAt);
    // Switched off in the window while this run waits: read from the file before each reminder,
    // as the window wrote it, so that nothing more is shown.
    center.setDeliveryAllowed([&preferences] { return preferences.notificationsEnabledOnDisk(); });
    if (center.deliverDueReminders() == 0)
        return 0;
    center.startDelivering(kDeliveryIntervalMs);
    // Each click: a window of its own, or the running one brought forward through the single instance.
    QObject::connect(&center, &kestrova::FreedesktopNotificationCenter::reminderClicked, [] {
        if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), {}))
            kestrova::diagnostic(QStringLiteral("Failed to open Kestrova for a reminder"));
    });
    center.waitWhileShown(kClickWaitMs);
    return 0;
}

// A desktop shortcut's flag leaves its pending key exactly as the shortcut would, before the
// window that consumes it hears of this launch.
void performShortcuts(const kestrova::LaunchRequest &launch)
{
    kestrova::Preferences standard;
    for (const QString &flag : launch.flags) {
        const auto intent = kestrova::SystemShortcuts::intentForFlag(flag);
        if (!intent)
            continue;
        // This launch has no window: the running one opens as it would without the shortcut.
        if (const kestrova::Result<> performed = kestrova::SystemShortcuts::perform(*intent, standard);
            !performed)
            kestrova::warning(performed.error().description);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Before anything opens a file: the store's first files already pass a small limit.
    kestrova::surviveFileSizeLimit();
    kestrova::keepLargeBuffersOnTheHeap();
    // Before any QApplication: help and version need neither a display nor the running instance.
    const kestrova::CommandLine commandLine = readCommandLine(argc, argv);
    switch (commandLine.mode()) {
    case kestrova::CommandLine::Mode::help:
        print(stdout, kestrova::CommandLine::usage());
        return 0;
    case kestrova::CommandLine::Mode::version:
        print(stdout, kestrova::CommandLine::versionText());
        return 0;
    case kestrova::CommandLine::Mode::usageError:
        print(stderr, QStringLiteral("kestrova : option inconnue : %1\n\n").arg(commandLine.unknownOption()) +
                          kestrova::CommandLine::usage());
        return 2;
    case kestrova::CommandLine::Mode::deliverReminders:
        return deliverReminders(argc, argv);
    case kestrova::CommandLine::Mode::window:
        break;
    }
    QApplication app(argc, argv);
    nameApplication();
    kestrova::ApplicationIdentity::install();
    // Without Qt's French catalogue its own few texts stay English; the rest is ours.
    static_cast<void>(kestrova::QtTranslations::installFrench());

    const kestrova::LaunchRequest launch = kestrova::LaunchRequest::parse(
        QCoreApplication::arguments().mid(1), QDir::currentPath(), kestrova::SystemShortcuts::launchFlags());
    for (const QString &rejected : launch.rejected)
        kestrova::diagnostic(QStringLiteral("Argument ignoré : ") + rejected);
    performShortcuts(launch);

    kestrova::SingleInstance instance;
    switch (instance.start(launch.arguments())) {
    case kestrova::SingleInstance::Role::Forwarded:
        return 0;
    case kestrova::SingleInstance::Role::Unanswered: {
        kestrova::diagnostic(QStringLiteral("Kestrova is already running but did not answer"));
        // No window of ours can show it: the launch's documents and links are not lost unseen.
        const kestrova::UnansweredLaunch unanswered(launch, instance.blockingLock());
        QMessageBox::warning(nullptr, unanswered.title(), unanswered.message());
        return 1;
    }
    case kestrova::SingleInstance::Role::Primary:
    case kestrova::SingleInstance::Role::Standalone:
        break;
    }

    // Copies left by a run that ended without cleaning up (a crash, a power cut).
    kestrova::PrivateTempFolder::application().sweepStale();
    auto kestrova = kestrova::KestrovaApp::create();
    if (!kestrova)
        return 1;
    kestrova->showMainWindow();
    // Forwarded arguments are absolute paths and links, the same from any directory.
    QObject::connect(
        &instance, &kestrova::SingleInstance::argumentsReceived, kestrova.get(),
        [&](const QStringList &arguments) { kestrova->handleLaunch(arguments, QDir::rootPath()); });
    // Also when nothing in it can be acted on: the window says so.
    if (!launch.arguments().isEmpty())
        kestrova->handleLaunch(launch.arguments(), QDir::rootPath());
    return app.exec();
}
