#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace kestrova {

// Asks the user where to save a file. No answer means the user cancelled.
class SavePanel {
public:
    virtual ~SavePanel() = default;
    // nameFilters are dialog filters such as "PDF (*.pdf)", in the order they are offered.
    virtual std::optional<QString> chooseDestination(QWidget *parent, const QString &proposedName,
                                                     const QStringList &nameFilters) = 0;
};

} // namespace kestrova
