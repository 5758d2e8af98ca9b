#pragma once

class QAbstractButton;

namespace kestrova {

// Lets Return and Enter press `button` as Space does. Only push buttons in a dialog answer them
// by themselves; tiles, tool buttons and thumbnails would pass them on to the window.
void pressOnReturn(QAbstractButton &button);

} // namespace kestrova
