#include "library/ApplicationIdentity.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace kestrova {

QString ApplicationIdentity::desktopFileName()
{
    return QStringLiteral("kestrova");
}

QIcon ApplicationIdentity::logoIcon()
{
    // Drawn here rather than left to the SVG icon plug-in: X11 window icons are pixmaps, and
    // the picture then does not depend on a plug-in being installed.
    QSvgRenderer renderer(QStringLiteral(":/logo.svg"));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void ApplicationIdentity::install()
{
    QGuiApplication::setDesktopFileName(desktopFileName());
    QApplication::setWindowIcon(logoIcon());
}

} // namespace kestrova
