/*
 * Pulls http(s) links out of search result pages with per-engine regular expressions and scores
 * each for how likely it is to be a product manual PDF. extractLinks runs each pattern over the
 * whole page, percent-decodes captures where it can, and keeps each address once in discovery
 * order. scoreCandidate first rules out financial documents, then requires a PDF or a listed
 * manual host, then adds points for reference, brand, manual keywords and host. The keyword and
 * domain lists are built once as function-local statics and shared by every call.
 */
#include "platform/manuals/ManualLinkRules.h"

#include "platform/http/HttpFetch.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace kestrova {

namespace {

// Empty entries are skipped because every string contains the empty string, so an empty brand
// would otherwise match every host.
bool containsAny(const QString &text, const QStringList &entries)
{
    for (const QString &entry : entries)
        if (!entry.isEmpty() && text.contains(entry))
            return true;
    return false;
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Decoding fails on a "%" not followed by two hex digits, or on escapes that do not spell UTF-8;
// the caller then keeps the text as captured.
std::optional<QString> percentDecoded(const QString &text)
{
    // Every % needs two hex digits after it: "a%2F" passes (i=1, i+2=3 < 4), while "50%" fails
    // since i+2=4 is past the end.
    for (qsizetype i = text.indexOf(u'%'); i >= 0; i = text.indexOf(u'%', i + 1))
        if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
            return std::nullopt;
    // The escapes become raw bytes, and the decoder checks that they form UTF-8: %C3%A9 gives é,
    // while a lone %E9 is an error.
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toUtf8());
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString decoded = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

// "AB-12/C" becomes "ab12c"; scoreCandidate strips hyphens from the address too, so a reference
// "AB 12" still matches "ab-12" in a link.
QString normalisedReference(const QString &reference)
{
    QString normalised = reference.toLower();
    normalised.remove(u'/');
    normalised.remove(u' ');
    normalised.remove(u'-');
    return normalised;
}

} // namespace

const QStringList &ManualLinkRules::duckDuckGoLinkPatterns()
{
    // The first pattern captures the target of a uddg= redirect parameter up to an &, a quote or a
    // space; the second takes any direct href containing .pdf.
    static const QStringList patterns{
        QStringLiteral(R"(uddg=(https?[^&"'\s]+))"),
        QStringLiteral(R"(href="(https?://[^"]+\.pdf[^"]*))"),
    };
    return patterns;
}

const QStringList &ManualLinkRules::googleLinkPatterns()
{
    // Google's /url?q= wrapper is unwrapped, with the capture stopping at & or a quote and
    // required to contain .pdf; direct PDF hrefs are taken too.
    static const QStringList patterns{
        QStringLiteral(R"(href="/url\?q=(https?[^&"]+\.pdf[^&"]*))"),
        QStringLiteral(R"(href="(https?://[^"]+\.pdf[^"]*))"),
    };
    return patterns;
}

const QStringList &ManualLinkRules::excludedURLKeywords()
{
    // These are plain substrings of the whole lower-cased address, host and path alike, so "proxy"
    // also hits a path such as /proxy-settings.
    static const QStringList keywords{
        QStringLiteral("rapport-annuel"), QStringLiteral("annual-report"), QStringLiteral("investor"),
        QStringLiteral("earnings"),       QStringLiteral("prospectus"),    QStringLiteral("proxy"),
        QStringLiteral("form-10"),        QStringLiteral("sec.gov"),       QStringLiteral("amf-france"),
        QStringLiteral("actionnaire"),    QStringLiteral("bourse"),        QStringLiteral("financial-result"),
        QStringLiteral("capital-market"), QStringLiteral("results-q"),     QStringLiteral("press-release"),
    };
    return keywords;
}

const QStringList &ManualLinkRules::manualURLKeywords()
{
    // One match or several add the same 5 points.
    static const QStringList keywords{
        QStringLiteral("notice"),          QStringLiteral("manuel"),      QStringLiteral("guide"),
        QStringLiteral("manual"),          QStringLiteral("mode-emploi"), QStringLiteral("user-guide"),
        QStringLiteral("instructions"),    QStringLiteral("quickstart"),  QStringLiteral("handbook"),
        QStringLiteral("getting-started"), QStringLiteral("support"),     QStringLiteral("help"),
    };
    return keywords;
}

// These are compared as substrings of the host, so a subdomain such as de.manualslib.com matches
// too.
const QStringList &ManualLinkRules::trustedManualDomains()
{
    // Three manual repositories, a computer maker's manuals host, an electronics maker's
    // download centre, two more makers' support sites and the catalogue's own domain.
    static const QStringList domains{
        QStringLiteral("manualslib.com"),
        QStringLiteral("manua.ls"),
        QStringLiteral("manualzz.com"),
        QStringLiteral("manuals.info.apple.com"),
        QStringLiteral("downloadcenter.samsung.com"),
        QStringLiteral("support.lg.com"),
        QStringLiteral("support.sony.com"),
        QStringLiteral("icecat.biz"),
    };
    return domains;
}

QList<QUrl> ManualLinkRules::extractDuckDuckGoLinks(const QString &page)
{
    return extractLinks(page, duckDuckGoLinkPatterns());
}

QList<QUrl> ManualLinkRules::extractGoogleLinks(const QString &page)
{
    return extractLinks(page, googleLinkPatterns());
}

QList<QUrl> ManualLinkRules::extractLinks(const QString &page, const QStringList &patterns)
{
    QList<QUrl> links;
    // A page may hold many thousands of links: looking each up in the list would take minutes.
    QSet<QUrl> seen;
    // Patterns run one after another, so all matches of the first come before any of the second,
    // and a link that both patterns catch keeps its first place.
    for (const QString &pattern : patterns) {
        const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption |
                                                         QRegularExpression::UseUnicodePropertiesOption);
        // An invalid pattern is skipped instead of ending the extraction.
        if (!expression.isValid())
            continue;
        for (const QRegularExpressionMatch &match : expression.globalMatch(page)) {
            const QString captured = match.captured(1);
            // A capture that fails to decode is kept as captured; TolerantMode lets QUrl accept
            // common mistakes in it.
            const QUrl url(percentDecoded(captured).value_or(captured), QUrl::TolerantMode);
            // Duplicates are compared after decoding, so an encoded form and a plain form of one
            // address count once.
            if (!HttpFetch::isWebAddress(url) || seen.contains(url))
                continue;
            seen.insert(url);
            links << url;
        }
    }
    return links;
}

int ManualLinkRules::scoreCandidate(const QUrl &url, const QString &brand, const QString &reference)
{
    // Matching runs on the lower-cased, fully encoded address and, for brand and listed domains,
    // on the host alone.
    const QString address = url.toString(QUrl::FullyEncoded).toLower();
    const QString host = url.host().toLower();
    // Exclusion outranks everything: a manual PDF whose address holds "investor" still scores
    // -100.
    if (containsAny(address, excludedURLKeywords()))
        return -100;
    const bool pdf = address.contains(QStringLiteral(".pdf"));
    const bool trusted = containsAny(host, trustedManualDomains());
    if (!pdf && !trusted)
        return -1;
    // Example: a PDF (15) on the brand's host (10) whose address holds the reference (20) and
    // "manual" (5) scores 50; the same file on a listed manual domain instead scores 15+20+5+8=48.
    int score = pdf ? 15 : 0;
    const QString wantedReference = normalisedReference(reference);
    // An empty reference adds nothing rather than matching every address.
    if (!wantedReference.isEmpty() && QString(address).remove(u'-').contains(wantedReference))
        score += 20;
    // Putting the brand in a one-entry list makes containsAny's empty-entry check apply to an
    // empty brand.
    if (containsAny(host, {brand.toLower()}))
        score += 10;
    if (containsAny(address, manualURLKeywords()))
        score += 5;
    if (trusted)
        score += 8;
    return score;
}

} // namespace kestrova
