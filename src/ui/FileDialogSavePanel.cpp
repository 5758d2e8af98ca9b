#include "ui/FileDialogSavePanel.h"

#include "platform/files/DialogFolder.h"

#include <QDir>
#include <QFileDialog>

namespace kestrova {

std::optional<QString> FileDialogSavePanel::chooseDestination(QWidget *parent, const QString &proposedName,
                                                              const QStringList &nameFilters)
{
    const QString chosen =
        QFileDialog::getSaveFileName(parent, QString(), QDir(DialogFolder::start()).filePath(proposedName),
                                     nameFilters.join(QStringLiteral(";;")));
    if (chosen.isEmpty())
        return std::nullopt;
    DialogFolder::remember(chosen);
    return chosen;
}

} // namespace kestrova
