/*
 * Picks the unavailable page's text: fixed wording for notFound, otherwise the stored message.
 */
#include "detail/ManualState.h"

namespace kestrova {

QString ManualState::unavailableMessage() const
{
    if (kind == Kind::notFound)
        return QString::fromUtf8("Aucune notice trouvée pour ce produit.");
    return message;
}

} // namespace kestrova
