#include "app/KestrovaApp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The data directory and the settings file are named after the application.
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    auto kestrova = kestrova::KestrovaApp::create();
    if (!kestrova)
        return 1;
    kestrova->showMainWindow();
    return app.exec();
}
