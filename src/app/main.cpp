#include "app/KestrovaApp.h"
#include "platform/FreedesktopNotificationCenter.h"

#include <QApplication>

#include <cstring>

namespace {

bool hasArgument(int argc, char **argv, const char *flag)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    }
    return false;
}

// The reminder file lives under the application's data directory, which both modes must agree on.
void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
}

// Run by the systemd user timer: shows what is due, opens no window.
int deliverReminders(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    nameApplication();
    kestrova::FreedesktopNotificationCenter center;
    center.deliverDueReminders();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (hasArgument(argc, argv, "--deliver-reminders"))
        return deliverReminders(argc, argv);
    QApplication app(argc, argv);
    nameApplication();
    auto kestrova = kestrova::KestrovaApp::create();
    if (!kestrova)
        return 1;
    kestrova->showMainWindow();
    return app.exec();
}
