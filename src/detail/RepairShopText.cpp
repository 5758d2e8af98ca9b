/*
 * Derives a found place's display texts: its name or a fallback, and its street and town joined,
 * skipping whichever is missing.
 */
#include "detail/RepairShopText.h"

#include <QStringList>

namespace kestrova {

QString RepairShopText::title(const MapPlace &place)
{
    return place.name.value_or(QString::fromUtf8("Réparateur"));
}

std::optional<QString> RepairShopText::formattedAddress(const MapPlace &place)
{
    QStringList parts;
    // Example: street "Rue Haute" with no town gives "Rue Haute"; with town "Lyon" it gives "Rue
    // Haute, Lyon".
    for (const std::optional<QString> &part : {place.thoroughfare, place.locality})
        if (part)
            parts << *part;
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(", "));
}

} // namespace kestrova
