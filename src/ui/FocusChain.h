#pragma once

#include <QList>

class QWidget;

namespace kestrova {

// Makes Tab visit `widgets` in the order given, which is the order they are read in. A widget
// that takes no focus itself (a viewer made of parts) stands for the controls inside it, which
// keep their own order. Hidden or disabled ones are skipped by Tab as usual.
void chainFocus(const QList<QWidget *> &widgets);

} // namespace kestrova
