#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

namespace kestrova {

// Everything a warranty card shows, read from the record for one moment and already formatted.
struct CardContent {
    QString name;
    std::optional<QString> brand;
    QString store;
    QString price;
    QString duration;
    double progress = 0;
    int daysRemaining = 0;
    QString categorySymbol;
    QString categoryColor;
    QString purchaseDate;
    QString expiryDate;
};

} // namespace kestrova

Q_DECLARE_METATYPE(kestrova::CardContent)
