#pragma once

class QDialog;

namespace kestrova {

// Opens `sheet` window-modal over the window of its parent: sized to fit that window's screen
// (WindowPlacement::fitToScreen), with that window as its transient parent, and only once that
// window is on screen. A sheet mapped before its window (a shortcut's add sheet at a cold
// start) is stacked under it by the window manager, where it blocks a window it cannot be
// seen over; a sheet asked for while its window is minimised opens when the window comes back.
void openSheet(QDialog &sheet);

} // namespace kestrova
