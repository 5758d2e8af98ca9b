#pragma once

#include "platform/PersistenceStatus.h"
#include "ui/Theme.h"

#include <QString>

namespace kestrova {

// What the storage chip says about the store in use, from the two start-up keys.
class StorageStatus {
public:
    // The error key is "" when absent.
    StorageStatus(PersistenceStatus persistenceStatus, QString persistenceError);

    NamedColor color() const;
    QString caption() const;
    QString title() const;
    QString message() const;

private:
    PersistenceStatus m_status;
    QString m_error;
};

} // namespace kestrova
