#pragma once

#include "core/WarrantyCategory.h"
#include "platform/maps/OsmTag.h"

#include <QList>
#include <QString>

#include <optional>

namespace kestrova {

// What to look for when a product needs repairing: a French search text for the maps web site
// and the OpenStreetMap tags of the shops that repair products of the category.
class RepairSearchTerms {
public:
    static QString searchText(WarrantyCategory category);
    // The search text, then one space and the brand exactly as stored when there is one.
    static QString repairSearchQuery(WarrantyCategory category, const std::optional<QString> &brand);
    // Places carrying any one of these tags are candidates.
    static QList<OsmTag> shopTags(WarrantyCategory category);
};

} // namespace kestrova
