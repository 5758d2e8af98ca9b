#pragma once

#include "ui/Theme.h"

#include <QMessageBox>

namespace kestrova {

// A window-modal alert in the interface's look: a symbol in a theme colour, a bold title and a
// plain-text message (never markup: messages may carry outside text).
QMessageBox *makeAlert(QWidget *parent, const QString &title, const QString &message, const QString &symbol,
                       NamedColor symbolColor);

} // namespace kestrova
