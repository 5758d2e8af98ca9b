#pragma once

#include <QString>
#include <QStringList>

namespace kestrova {

// Brings text to one comparable form and tells what kind of line a line is.
namespace LineTests {

const QStringList &documentHeaderWords();
const QStringList &excludedLineKeywords();
const QStringList &componentWords();

// Lower case, no accents, ordinary widths, ligatures spelt out, one line, single spaces.
QString normalizeText(const QString &text);
bool isDocumentHeaderLine(const QString &line);
// Whether a lower-cased line begins with one of the lower-case keywords, accents aside on both
// sides: recognition often reads «Net à payer» as «Net a payer». Nothing else is folded.
bool startsWithKeyword(const QString &lower, const QStringList &keywords);
// A line stating a total («Total (TTC) 864,88 €», «Montant TTC», «Net à payer»): its amount is
// no product's price.
bool isTotalLine(const QString &lower);
// Totals, taxes, fees, delivery, services, discounts and payment are not products.
bool isExcludedLine(const QString &text);
QString lettersOnly(const QString &text);
bool isPlausibleProductName(const QString &text);
// The eco contribution added to an appliance's price, named anywhere in the text or at its start.
bool mentionsEcoContribution(const QString &text);
bool startsWithEcoContribution(const QString &text);
// Parts of a product (motor, compressor…) that often carry their own, longer warranty.
bool mentionsComponentWarranty(const QString &text);
// The seller's legal mentions: share capital, trade register, SIRET or SIREN, VAT number,
// APE or NAF code. Their figures are never what was paid.
bool isLegalMentionLine(const QString &line);
// The text with its legal-mention lines emptied, every other line where it was.
QString withoutLegalMentions(const QString &text);

} // namespace LineTests

} // namespace kestrova
