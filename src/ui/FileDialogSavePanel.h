/*
 * A SavePanel whose chooseDestination takes a parent widget, a proposed file name and name
 * filters, and may return no path.
 */
#pragma once

#include "platform/files/SavePanel.h"

namespace kestrova {

class FileDialogSavePanel final : public SavePanel {
public:
    std::optional<QString> chooseDestination(QWidget *parent, const QString &proposedName,
                                             const QStringList &nameFilters) override;
};

} // namespace kestrova
