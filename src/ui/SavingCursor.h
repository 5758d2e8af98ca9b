#pragma once

class QWidget;

namespace kestrova {

class UserFileSaver;

// `window` shows the busy cursor while `saver` writes, once the write has lasted a moment: the
// window still answers, and says that it works.
void showSavingCursor(QWidget *window, UserFileSaver &saver);

} // namespace kestrova
