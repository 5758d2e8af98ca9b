#pragma once

#include "ui/Theme.h"

#include <QString>

namespace kestrova {

// What the storage chip says about the store in use, from the two start-up keys.
class StorageStatus {
public:
    // Defaults of the keys when absent: "icloud" and "".
    StorageStatus(QString persistenceStatus, QString persistenceError);

    NamedColor color() const;
    QString caption() const;
    QString title() const;
    QString message() const;

private:
    enum class Kind { Cloud, Local, Memory };
    Kind kind() const;

    QString m_status;
    QString m_error;
};

} // namespace kestrova
