#include "library/EmptyStateText.h"

#include "core/Warranty.h"

namespace kestrova {

EmptyStateText EmptyStateText::of(bool libraryIsEmpty, const QString &searchText)
{
    if (libraryIsEmpty)
        return {QStringLiteral("Aucune garantie"),
                QStringLiteral("Ajoutez votre premier achat pour suivre sa garantie")};
    // The same reading of the search text as the filter that emptied the list.
    if (!Warranty::searchable(searchText).isEmpty())
        return {QString::fromUtf8("Aucun résultat"),
                QStringLiteral("Aucune garantie ne correspond à votre recherche.")};
    return {QStringLiteral("Aucune garantie"), QStringLiteral("Aucune garantie ne correspond à ce filtre.")};
}

} // namespace kestrova
