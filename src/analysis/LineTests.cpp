/*
 * Normalises text and classifies invoice lines by keyword lists and patterns. Folding removes
 * accents by canonical decomposition, maps fullwidth ASCII and the ideographic space to ordinary
 * characters, and lowers case. Excluded-line and component tests look for keywords anywhere in the
 * normalised line, while header and total tests compare only line beginnings. The keyword lists
 * are function-local statics, built on first use and returned by reference. Legal-mention lines
 * are emptied rather than removed, so that line positions stay the same.
 */
#include "analysis/LineTests.h"

#include "analysis/Pattern.h"
#include "analysis/TextConventions.h"

#include <algorithm>

namespace kestrova::LineTests {

using namespace TextConventions;

namespace {

// Tokens are word-bounded and case-insensitive. «tva» alone does not match; it must come as «tva
// intra», a «n° tva» form, or «tva fr» followed by two digits.
const Pattern kLegalMention("\\bcapital\\b|\\brcs\\b|\\bsiret\\b|\\bsiren\\b|\\b(?:code\\s+)?(?:ape|naf)\\b"
                            "|\\btva\\s+intra|n°\\s*(?:de\\s+)?tva|\\btva\\s*:?\\s*fr\\s?\\d{2}",
                            Pattern::CaseInsensitive);
// «Éco-participation», «écotaxe», «Eco-part.», «Éco 2,50»: the word itself, never a longer word
// that begins with it («Écouteurs», «Économiseur»).
const Pattern kEcoContribution("\\b[ée]co(?:\\b|-|part|taxe|contrib)", Pattern::CaseInsensitive);
// The same words, matched only where the text begins.
const Pattern kLeadingEcoContribution("^[ée]co(?:\\b|-|part|taxe|contrib)", Pattern::CaseInsensitive);

QString withoutAccents(const QString &text)
{
    // Decomposition splits «é» into «e» plus a combining accent, which the loop drops.
    // Recomposition joins whatever marks remain. Characters without a decomposition, such as «œ»,
    // pass through unchanged.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            result.append(c);
    }
    return result.normalized(QString::NormalizationForm_C);
}

// Case, diacritics and width folded away, as a French collation ignoring them would see it.
QString folded(const QString &text)
{
    QString result = withoutAccents(text);
    for (QChar &c : result) {
        const char16_t u = c.unicode();
        // Fullwidth forms U+FF01 to U+FF5E shift down by 0xFEE0 onto ASCII 0x21 to 0x7E: fullwidth
        // «Ａ» (U+FF21) becomes «A» (U+0041).
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = u' ';
    }
    return result.toLower();
}

} // namespace

const QStringList &documentHeaderWords()
{
    // Accented and unaccented spellings are both listed, because the header test lowers case but
    // keeps accents.
    static const QStringList words =
        utf8List({"facture", "invoice", "ticket", "reçu", "recu", "devis", "bon de commande",
                  "bon de livraison", "adresse", "n° de facture", "no de facture", "n°de facture", "tva",
                  "siret", "client", "destinataire", "duplicata"});
    return words;
}

const QStringList &excludedLineKeywords()
{
    // Entries are unaccented, as they are compared with normalizeText output. Each is a substring
    // test, so an entry also matches inside longer words.
    static const QStringList words = utf8List({"total",
                                               "sous-total",
                                               "sous total",
                                               "total ttc",
                                               "total ht",
                                               "net a payer",
                                               "montant tva",
                                               "base tva",
                                               "taxe",
                                               "tva",
                                               "eco participation",
                                               "eco-participation",
                                               "ecopart",
                                               "frais",
                                               "frais de port",
                                               "livraison",
                                               "transport",
                                               "expedition",
                                               "installation",
                                               "pose",
                                               "mise en service",
                                               "main d oeuvre",
                                               "main-d oeuvre",
                                               "deplacement",
                                               "diagnostic",
                                               "assurance",
                                               "extension garantie",
                                               "extension de garantie",
                                               "garantie plus",
                                               "serenite",
                                               "pack serenite",
                                               "abonnement",
                                               "cotisation",
                                               "reprise",
                                               "avoir",
                                               "remise",
                                               "code promo",
                                               "bon achat",
                                               "acompte",
                                               "arrhes",
                                               "carte cadeau",
                                               "financement",
                                               "credit",
                                               "mensualite",
                                               "mode de paiement"});
    return words;
}

const QStringList &componentWords()
{
    static const QStringList words =
        utf8List({"moteur", "compresseur", "cuve", "batterie", "chargeur", "accessoire", "pneu", "peinture",
                  "anti corrosion", "anticorrosion", "pieces detachees", "disponibilite des pieces"});
    return words;
}

QString normalizeText(const QString &text)
{
    QString result = folded(text);
    // Ligatures come after folding, which leaves them whole.
    result.replace(u'œ', QStringLiteral("oe")).replace(u'æ', QStringLiteral("ae"));
    // A typographic right quote becomes an apostrophe, and no-break and narrow no-break spaces
    // become spaces, before spaces are collapsed.
    result.replace(u'\u2019', u'\'');
    result.replace(u'\u00A0', u' ').replace(u'\u202F', u' ');
    return collapsedSpaces(result).toLower();
}

bool isDocumentHeaderLine(const QString &line)
{
    // A plain prefix test: «tvaux» begins with "tva".
    return startsWithAny(trimmedWhiteSpace(line.toLower()), documentHeaderWords());
}

bool startsWithKeyword(const QString &lower, const QStringList &keywords)
{
    // Accents are stripped from the line and from every keyword on each call. Case is not folded,
    // so callers pass lower case.
    const QString line = withoutAccents(lower);
    return std::any_of(keywords.begin(), keywords.end(),
                       [&](const QString &keyword) { return line.startsWith(withoutAccents(keyword)); });
}

bool isTotalLine(const QString &lower)
{
    // A prefix test, so «total» also covers «total ttc» and «total (ttc)».
    static const QStringList words = utf8List({"total", "sous-total", "sous total", "montant ttc",
                                               "montant (ttc)", "net à payer", "reste à payer", "à payer"});
    return startsWithKeyword(trimmedWhiteSpace(lower), words);
}

bool isExcludedLine(const QString &text)
{
    return containsAny(normalizeText(text), excludedLineKeywords());
}

QString lettersOnly(const QString &text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate is paired only when a character follows it; a lone one at the end is
        // tested by itself.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        const char32_t code =
            pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        // Letters and combining marks are both kept, so a decomposed accent stays with its letter.
        if (QChar::isLetter(code) || QChar::isMark(code))
            result.append(text.mid(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return result;
}

bool isPlausibleProductName(const QString &text)
{
    const QString t = trimmedWhiteSpaceAndLineBreaks(text);
    const qsizetype count = characterCount(t);
    // The name must be 3 to 99 characters long, hold no € or %, and contain more than two letters:
    // «A4» and «20 %» both fail.
    return count >= 3 && count <= 99 && !isExcludedLine(t) && !t.contains(u'€') && !t.contains(u'%') &&
           characterCount(lettersOnly(t)) > 2;
}

bool mentionsEcoContribution(const QString &text)
{
    return kEcoContribution.matches(text);
}

bool startsWithEcoContribution(const QString &text)
{
    return kLeadingEcoContribution.matches(text);
}

bool mentionsComponentWarranty(const QString &text)
{
    return containsAny(normalizeText(text), componentWords());
}

bool isLegalMentionLine(const QString &line)
{
    return kLegalMention.matches(line);
}

QString withoutLegalMentions(const QString &text)
{
    QStringList lines = splitLines(text);
    for (QString &line : lines) {
        // Cleared lines keep their place, so the joined text has as many lines as before.
        if (isLegalMentionLine(line))
            line.clear();
    }
    return lines.join(u'\n');
}

} // namespace kestrova::LineTests
