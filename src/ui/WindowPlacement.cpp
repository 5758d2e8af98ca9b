#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kestrova::WindowPlacement {

QRect freeArea(QRect available, bool panelsReported)
{
    return panelsReported ? available : available.marginsRemoved(kUnreportedPanelAllowance);
}

QRect freeArea(const QScreen &screen)
{
    const bool panelsReported = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return freeArea(screen.availableGeometry(), panelsReported);
}

QSize room(QRect available, QMargins decoration)
{
    const QRect inside = available.marginsRemoved(decoration);
    return {std::max(1, inside.width()), std::max(1, inside.height())};
}

QRect firstGeometry(QSize wanted, QRect available, QMargins decoration)
{
    const QSize size = wanted.boundedTo(room(available, decoration)).expandedTo(QSize(1, 1));
    QRect geometry(QPoint(), size);
    geometry.moveCenter(available.marginsRemoved(decoration).center());
    return geometry;
}

void fitToScreen(QWidget &window)
{
    // A sheet opens over its parent's window, on that window's screen.
    const QWidget *owner = window.parentWidget() ? window.parentWidget()->window() : &window;
    if (const QScreen *screen = owner->screen())
        fitToArea(window, freeArea(*screen));
}

void fitToArea(QWidget &window, QRect available)
{
    if (QLayout *layout = window.layout())
        layout->activate();
    const QSize space = room(available);
    // The content's own minimum gives way: a sheet scrolls what does not fit.
    window.setMinimumSize(window.minimumSize().boundedTo(space));
    const QSize wanted = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    window.resize(wanted.boundedTo(space).expandedTo(window.minimumSize()));
}

void bringForward(QWidget &window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace kestrova::WindowPlacement
