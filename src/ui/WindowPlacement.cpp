/*
 * These functions fit windows to the usable part of a screen. Pure functions compute rectangles
 * from a free area and a decoration allowance. fitToArea bounds a window's size and its minimum
 * size by the room in that area; fitToScreen picks the owner's screen first. placeOver fits a
 * window, centres it on its owner, and names the owner as the window's transient parent.
 * bringForward restores and raises a window that already exists.
 */
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kestrova::WindowPlacement {

QRect freeArea(QRect available, bool panelsReported)
{
    return panelsReported ? available : available.marginsRemoved(kUnreportedPanelAllowance);
}

QRect freeArea(const QScreen &screen)
{
    // Wayland platform names start with "wayland". On those platforms the panel allowance is taken
    // off the screen's available geometry.
    const bool panelsReported = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return freeArea(screen.availableGeometry(), panelsReported);
}

QSize room(QRect available, QMargins decoration)
{
    const QRect inside = available.marginsRemoved(decoration);
    // A floor of 1 keeps the size valid when the decoration is larger than the area. For example,
    // 1920×1040 less a 40-pixel top gives 1920×1000.
    return {std::max(1, inside.width()), std::max(1, inside.height())};
}

int columnMinimum(int wanted, int beside, int roomWidth)
{
    // Example: wanted 300, beside 900. With roomWidth 1000, clamp(100, 1, 300) gives 100; with
    // 1400 it gives 300. The max(1, wanted) keeps the clamp's bounds in order.
    return std::clamp(roomWidth - beside, 1, std::max(1, wanted));
}

QRect firstGeometry(QSize wanted, QRect available, QMargins decoration)
{
    const QSize size = wanted.boundedTo(room(available, decoration)).expandedTo(QSize(1, 1));
    QRect geometry(QPoint(), size);
    // Centring on the area without the decoration leaves the title bar's allowance above the
    // window.
    geometry.moveCenter(available.marginsRemoved(decoration).center());
    return geometry;
}

QRect keptWithin(QRect geometry, QRect available, QMargins decoration)
{
    const QRect inside = available.marginsRemoved(decoration);
    QRect kept(geometry.topLeft(),
               geometry.size().boundedTo(room(available, decoration)).expandedTo(QSize(1, 1)));
    // Right and bottom first, so that a window larger than the area keeps its top-left corner on it.
    kept.moveRight(std::min(kept.right(), inside.right()));
    kept.moveBottom(std::min(kept.bottom(), inside.bottom()));
    kept.moveLeft(std::max(kept.left(), inside.left()));
    // Example: inside spans x 0–1919 and a window 400 wide starts at 1800. moveRight puts its
    // right edge at 1919, so its left edge lands at 1520.
    kept.moveTop(std::max(kept.top(), inside.top()));
    return kept;
}

QRect centredOver(QSize size, QRect owner, QRect available, QMargins decoration)
{
    QRect geometry(QPoint(), size);
    geometry.moveCenter(owner.center());
    return keptWithin(geometry, available, decoration);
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
    // Activating the layout first makes minimumSize() and sizeHint() reflect the content.
    if (QLayout *layout = window.layout())
        layout->activate();
    const QSize space = room(available);
    // The content's own minimum gives way: a sheet scrolls what does not fit.
    window.setMinimumSize(window.minimumSize().boundedTo(space));
    // WA_Resized marks a size that was set explicitly, which is kept. Any other window starts from
    // its hint.
    const QSize wanted = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    // The minimum was already bounded by space, so expanding to it cannot exceed space.
    window.resize(wanted.boundedTo(space).expandedTo(window.minimumSize()));
}

void placeOver(QWidget &window, const QWidget &owner)
{
    const QScreen *screen = owner.screen();
    if (!screen)
        return;
    const QRect available = freeArea(*screen);
    fitToArea(window, available);
    window.setGeometry(centredOver(window.size(), owner.geometry(), available));
    // A Wayland compositor places windows itself: it learns whose the window is.
    window.winId();
    if (QWindow *handle = window.windowHandle())
        handle->setTransientParent(owner.windowHandle());
}

void bringForward(QWidget &window)
{
    // Only the minimised flag is cleared, so a maximised window comes back maximised.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace kestrova::WindowPlacement
