#pragma once

#include "platform/PersistenceStatus.h"

#include <QString>

namespace kestrova {

// What the settings' storage row shows for the stored "persistenceStatus".
struct SyncStatus {
    QString symbol;
    QString colorName; // a standard colour of the theme, not a named one
    QString text;

    static SyncStatus of(PersistenceStatus persistenceStatus);
};

} // namespace kestrova
