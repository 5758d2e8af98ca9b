#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace kestrova::WindowPlacement {

// The library window's size the first time it opens.
inline constexpr QSize kFirstSize{1200, 800};
// What the window manager adds around the window (title bar, borders); it is known only once
// the window is shown, so the first size keeps this much room for it.
inline constexpr QMargins kDecorationAllowance{0, 40, 0, 0};

// The first geometry of a window that wants `wanted` on a screen whose free area (without
// panels and docks) is `available`: no larger than that area once decorated, and centred on it.
QRect firstGeometry(QSize wanted, QRect available, QMargins decoration = kDecorationAllowance);

} // namespace kestrova::WindowPlacement
