#pragma once

#include "ui/Theme.h"

#include <QMessageBox>

#include <functional>

namespace kestrova {

// A window-modal alert in the interface's look: a symbol in a theme colour, a bold title and a
// plain-text message (never markup: messages may carry outside text).
QMessageBox *makeAlert(QWidget *parent, const QString &title, const QString &message, const QString &symbol,
                       NamedColor symbolColor);

// The one confirmation before a warranty is deleted, wherever the delete starts: a red trash
// symbol, a red "Supprimer" and "Annuler" as the default. `finished` hears whether "Supprimer"
// was chosen, once the alert closes.
QMessageBox *makeDeleteConfirmation(QWidget *parent, std::function<void(bool confirmed)> finished);

} // namespace kestrova
