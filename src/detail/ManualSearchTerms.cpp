/*
 * Derives a manual search's texts from a warranty. A missing brand falls back to the name, and an
 * empty reference falls back to the name too, while the reference as stored is kept separately.
 * From these it builds the DuckDuckGo and Google query lists and the text for a browser web
 * search.
 */
#include "detail/ManualSearchTerms.h"

#include "core/Warranty.h"

namespace kestrova {

ManualSearchTerms ManualSearchTerms::of(const Warranty &warranty)
{
    const QString reference = warranty.productReference().value_or(QString());
    // Fields in order: brand, search reference, name, stored reference. With no brand or reference
    // and the name "Lave-linge", brand and reference both become "Lave-linge" and the stored
    // reference is empty.
    return {warranty.brand().value_or(warranty.name()), reference.isEmpty() ? warranty.name() : reference,
            warranty.name(), reference};
}

QStringList ManualSearchTerms::duckDuckGoQueries() const
{
    // ManualSearch sends these in order: the quoted reference first, then the broader brand and
    // name forms.
    return {
        QStringLiteral("\"%1\" \"guide de l'utilisateur\" pdf").arg(reference),
        QStringLiteral("\"%1\" \"user guide\" pdf").arg(reference),
        QStringLiteral("%1 \"%2\" notice mode emploi pdf").arg(brand, reference),
        QStringLiteral("%1 %2 guide utilisateur pdf").arg(brand, reference),
        QStringLiteral("%1 %2 notice d'utilisation pdf").arg(brand, name),
        QStringLiteral("%1 %2 user guide manual pdf").arg(brand, name),
    };
}

QStringList ManualSearchTerms::googleQueries() const
{
    return {
        QStringLiteral("%1 %2 user guide filetype:pdf").arg(brand, name),
        QStringLiteral("%1 %2 notice filetype:pdf").arg(brand, name),
        QStringLiteral("%1 %2 user guide filetype:pdf").arg(brand, reference),
    };
}

// Uses the stored reference, not the fallback; the "Lave-linge" example gives "Lave-linge
// Lave-linge notice filetype:pdf" with a double space.
QString ManualSearchTerms::webSearchText() const
{
    return brand + u' ' + storedReference + u' ' + name + QStringLiteral(" notice filetype:pdf");
}

} // namespace kestrova
