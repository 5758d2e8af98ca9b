#pragma once

#include "ui/Theme.h"

#include <QMessageBox>

#include <functional>

namespace kestrova {

// A window-modal alert in the interface's look: a symbol in a theme colour, a bold title and a
// plain-text message (never markup: messages may carry outside text).
QMessageBox *makeAlert(QWidget *parent, const QString &title, const QString &message, const QString &symbol,
                       NamedColor symbolColor);

// The alert of something that could not be done (a file not written, nothing to open a link):
// a red warning symbol, `title`, why, and "OK". Opened before it returns.
QMessageBox *openFailureAlert(QWidget *parent, const QString &title, const QString &message);

// No application took a link or a document: "Ouverture impossible" and `message`.
QMessageBox *openNotOpenedAlert(QWidget *parent, const QString &message);

// The alert of a change the store refused (a save in the editor, a deletion): the title
// "Erreur d'enregistrement", what happened and what is kept, and "OK". Opened before it returns.
QMessageBox *openSaveErrorAlert(QWidget *parent, const QString &message);

// The one confirmation before a warranty is deleted, wherever the delete starts: a red trash
// symbol, a red "Supprimer" and "Annuler" as the default. `finished` hears whether "Supprimer"
// was chosen, once the alert closes.
QMessageBox *makeDeleteConfirmation(QWidget *parent, std::function<void(bool confirmed)> finished);

} // namespace kestrova
