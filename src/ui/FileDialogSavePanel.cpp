#include "ui/FileDialogSavePanel.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace kestrova {

std::optional<QString> FileDialogSavePanel::chooseDestination(QWidget *parent, const QString &proposedName,
                                                              const QStringList &nameFilters)
{
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (start.isEmpty())
        start = QDir::homePath();
    const QString chosen = QFileDialog::getSaveFileName(parent, QString(), QDir(start).filePath(proposedName),
                                                        nameFilters.join(QStringLiteral(";;")));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace kestrova
