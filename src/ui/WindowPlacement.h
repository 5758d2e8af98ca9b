#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace kestrova::WindowPlacement {

// The library window's size the first time it opens.
inline constexpr QSize kFirstSize{1200, 800};
// What the window manager adds around the window (title bar, borders); it is known only once
// the window is shown, so the first size keeps this much room for it.
inline constexpr QMargins kDecorationAllowance{0, 40, 0, 0};
// Wayland tells a client nothing of the desktop's panels: the whole screen reads as free, so
// this much is kept for a panel that may be there.
inline constexpr QMargins kUnreportedPanelAllowance{0, 0, 0, 48};

// The part of a screen a window may take: `available` as the desktop reports it, less the
// allowance for panels where the desktop does not report them.
QRect freeArea(QRect available, bool panelsReported);
// The same for a real screen on the running desktop.
QRect freeArea(const QScreen &screen);

// The first geometry of a window that wants `wanted` on a screen whose free area (without
// panels and docks) is `available`: no larger than that area once decorated, and centred on it.
QRect firstGeometry(QSize wanted, QRect available, QMargins decoration = kDecorationAllowance);

// A remembered geometry brought back within the free area `available`: no larger than the room
// there and moved inside it, as a change of screen does. A geometry that fits stays as it was.
// `decoration` is the window manager's real frame once the window is shown.
QRect keptWithin(QRect geometry, QRect available, QMargins decoration = kDecorationAllowance);

// A window of `size` centred on the geometry of the window it belongs to, `owner`, kept within
// the free area `available` of that window's screen.
QRect centredOver(QSize size, QRect owner, QRect available, QMargins decoration = kDecorationAllowance);

// The room a window has inside `available` once decorated.
QSize room(QRect available, QMargins decoration = kDecorationAllowance);

// The least width of a column that gives way to a narrow screen: `wanted` where `roomWidth`
// holds it beside `beside` (what the window's other columns need), what is left otherwise.
int columnMinimum(int wanted, int beside, int roomWidth);

// Makes `window` (a sheet or a top-level window, before it is shown) fit the free area of the
// screen it opens on, its parent's: its size and its minimum size are bounded by the room
// there, so that its content scrolls instead of running off the screen.
void fitToScreen(QWidget &window);
// The same within the free area `available`.
void fitToArea(QWidget &window, QRect available);

// Places the top-level `window` (before it is shown) over `owner`: fitted to the free area of
// `owner`'s screen and centred on it.
void placeOver(QWidget &window, const QWidget &owner);

// Shows `window` in front and gives it the focus; a minimised window comes back as it was
// before (maximised stays maximised).
void bringForward(QWidget &window);

} // namespace kestrova::WindowPlacement
