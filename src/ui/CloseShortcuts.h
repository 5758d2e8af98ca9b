#pragma once

class QWidget;

namespace kestrova {

// Escape and the desktop's close keys (Ctrl+W) close `window`: the same keys close every sheet
// and the settings window. A dialog closed this way is rejected.
void installCloseShortcuts(QWidget &window);

} // namespace kestrova
