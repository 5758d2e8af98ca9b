/*
 * Runs the application's file dialog modally in save mode with the proposed name selected. It
 * returns the first chosen path, or nothing if cancelled or if no file came back.
 */
#include "ui/FileDialogSavePanel.h"

#include "ui/FileDialog.h"

namespace kestrova {

std::optional<QString> FileDialogSavePanel::chooseDestination(QWidget *parent, const QString &proposedName,
                                                              const QStringList &nameFilters)
{
    FileDialog dialog(parent, QFileDialog::AcceptSave, nameFilters);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace kestrova
