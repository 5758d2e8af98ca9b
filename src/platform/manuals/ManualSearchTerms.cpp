/*
 * Builds the search texts for one product: of() fills gaps from the name, and the query methods
 * put brand, reference and name into fixed DuckDuckGo, Google and browser search strings.
 */
#include "platform/manuals/ManualSearchTerms.h"

namespace kestrova {

ManualSearchTerms ManualSearchTerms::of(const QString &name, const std::optional<QString> &brand,
                                        const std::optional<QString> &productReference)
{
    const QString reference = productReference.value_or(QString());
    // Example: name "Lave-linge", no brand and an empty reference give brand and reference
    // "Lave-linge" and an empty storedReference.
    return {brand.value_or(name), reference.isEmpty() ? name : reference, name, reference};
}

QStringList ManualSearchTerms::duckDuckGoQueries() const
{
    // The first two queries use only the reference, which of() may have replaced with the name.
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

QString ManualSearchTerms::webSearchText() const
{
    // An empty storedReference leaves two spaces side by side in the text.
    return brand + u' ' + storedReference + u' ' + name + QStringLiteral(" notice filetype:pdf");
}

} // namespace kestrova
