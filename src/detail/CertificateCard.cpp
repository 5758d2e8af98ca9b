/*
 * Turns certificate content into the card's four labelled rows plus a status symbol and text.
 */
#include "detail/CertificateCard.h"

namespace kestrova {

CertificateCard CertificateCard::of(const CertificateContent &content)
{
    CertificateCard card;
    card.name = content.name;
    card.rows = {
        {QString::fromUtf8("Acheté le:"), content.purchaseDate},
        {QString::fromUtf8("Garantie jusqu'au:"), content.expirationDate},
        {QStringLiteral("Magasin:"), content.store},
        {QStringLiteral("Prix:"), content.price},
    };
    // Zero days still counts as valid and shows Garantie valide (0j); only negative days read as
    // expired.
    card.valid = content.daysRemaining >= 0;
    card.statusSymbol =
        card.valid ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("xmark.circle.fill");
    card.statusText = card.valid ? QStringLiteral("Garantie valide (%1j)").arg(content.daysRemaining)
                                 : QString::fromUtf8("Garantie expirée");
    return card;
}

} // namespace kestrova
