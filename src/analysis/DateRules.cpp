/*
 * Reads purchase dates, warranty end dates and warranty lengths from receipt text by trying
 * ordered regex tables: labelled dates before bare ones, explicit end phrases before loose ones.
 * Every matched date goes through readDate, which tries fixed formats in order and keeps the first
 * valid date from 1990 to 2100, widening two-digit years around the clock's current year.
 * parseDate places the date at midnight in the clock's zone, and monthsBetween measures spans in
 * that same zone.
 */
#include "analysis/DateRules.h"

#include "analysis/LineTests.h"
#include "analysis/Pattern.h"
#include "analysis/TextConventions.h"

#include <algorithm>

namespace kestrova {

using namespace TextConventions;

namespace {

// Matched against lower-cased text, and each captures the date as group 1, as in «ticket du
// 12/03/2024» or «du 12/03/24 à 14h».
const Pattern kPurchaseDatePatterns[] = {
    {"\\bdu\\s+(\\d{1,2}[/.\\-]\\d{1,2}[/.\\-]\\d{2,4})\\s*(?:à|a)\\s*\\d{1,2}\\s*h",
     Pattern::CaseInsensitive},
    {"(?:facture|ticket|re[çc]u)\\s+du\\s+(\\d{1,2}[/.\\-]\\d{1,2}[/.\\-]\\d{2,4})",
     Pattern::CaseInsensitive},
    {"date\\s*d['’]?\\s*achat\\s*:?\\s*(\\d{1,2}[/.\\-]\\d{1,2}[/.\\-]\\d{2,4})", Pattern::CaseInsensitive},
    {"achat\\s+le\\s+(\\d{1,2}[/.\\-]\\d{1,2}[/.\\-]\\d{2,4})", Pattern::CaseInsensitive},
};

// Bare dates are tried only after every labelled pattern fails. Each pattern scans the whole text
// before the next is tried, so a slash date is tried before an earlier dash date.
const Pattern kGenericDatePatterns[] = {
    {"\\b\\d{1,2}/\\d{1,2}/\\d{2,4}\\b", Pattern::CaseInsensitive},
    {"\\b\\d{1,2}-\\d{1,2}-\\d{2,4}\\b", Pattern::CaseInsensitive},
    {"\\b\\d{1,2}\\.\\d{1,2}\\.\\d{2,4}\\b", Pattern::CaseInsensitive},
    {"\\b\\d{4}/\\d{1,2}/\\d{1,2}\\b", Pattern::CaseInsensitive},
    {"\\b\\d{1,2}\\s+(?:janvier|février|fevrier|mars|avril|mai|juin|juillet|août|aout|septembre|octobre|"
     "novembre|décembre|decembre)\\s+\\d{2,4}\\b",
     Pattern::CaseInsensitive},
};

// The date is the only capture, numeric or with an unaccented month name, so it is always the
// pattern's last group.
#define KESTROVA_END_DATE_PART                                                                               \
    "(\\d{1,2}[/.\\-]\\d{1,2}[/.\\-]\\d{2,4}|\\d{1,2}\\s+(?:janvier|fevrier|mars|avril|mai|juin|juillet|"    \
    "aout|septembre|octobre|novembre|decembre)\\s+\\d{2,4})"

// Tried in order: a warranty word followed within 70 characters by an end phrase, then an explicit
// end label within 35, then any date within 45 characters of a warranty word.
const Pattern kWarrantyEndDatePatterns[] = {
    {"\\b(?:garantie|couverture|applecare|extension)[^\\n]{0,70}?(?:jusqu\\s*au|jusqu'au|valable\\s+jusqu\\s*"
     "au|"
     "expire\\s+le|expiration\\s+le|fin\\s+le)\\s*" KESTROVA_END_DATE_PART,
     Pattern::CaseInsensitive},
    {"\\b(?:fin\\s+de\\s+garantie|expiration\\s+garantie|validite\\s+garantie|echeance\\s+garantie)[^\\n]{0,"
     "35}?" KESTROVA_END_DATE_PART,
     Pattern::CaseInsensitive},
    {"\\b(?:garantie|couverture|applecare|extension)[^\\n]{0,45}?" KESTROVA_END_DATE_PART,
     Pattern::CaseInsensitive},
};

#undef KESTROVA_END_DATE_PART

const Pattern kDurationPatterns[] = {
    {"\\b(?:garantie|garanti|garanties|couverture|applecare\\+?)[^0-9\\n]{0,50}(\\d{1,3})\\s*"
     "(mois|annees|annee|ans|an)\\b",
     Pattern::CaseInsensitive},
    {"\\b(\\d{1,3})\\s*(mois|annees|annee|ans|an)\\s+(?:de\\s+)?(?:garantie|garanti|couverture|applecare)\\b",
     Pattern::CaseInsensitive},
    {"\\b(?:extension|pack serenite|serenite|remplacement a neuf)[^0-9\\n]{0,50}(\\d{1,3})\\s*"
     "(mois|annees|annee|ans|an)\\b",
     Pattern::CaseInsensitive},
    {"\\b(\\d{1,3})\\s*(mois|annees|annee|ans|an)\\s*(?:pieces|piece|main\\s+d[' ]oeuvre|main-d[' "
     "]oeuvre|cuve|"
     "moteur|compresseur|batterie)\\b",
     Pattern::CaseInsensitive},
    {"\\bgarantie\\s+legale\\s+de\\s+conformite[^0-9\\n]{0,50}(\\d{1,3})\\s*(mois|annees|annee|ans|an)\\b",
     Pattern::CaseInsensitive},
};

enum class Order { dayMonthYear, yearMonthDay, dayMonthNameYear };

struct DateFormat {
    Order order;
    QChar separator;
    // When set, a two-figure year is widened by expandTwoDigitYear; otherwise it stays as written
    // and falls below the 1990 floor.
    bool twoDigitYear;
};

// The formats in their reading order; the first that reads a date in range wins.
constexpr DateFormat kDateFormats[] = {
    {Order::dayMonthYear, u'/', true},  {Order::dayMonthYear, u'/', true},
    {Order::dayMonthYear, u'-', true},  {Order::dayMonthYear, u'.', true},
    {Order::dayMonthYear, u'/', false}, {Order::dayMonthYear, u'/', false},
    {Order::dayMonthYear, u'-', false}, {Order::dayMonthYear, u'.', false},
    {Order::yearMonthDay, u'/', false}, {Order::dayMonthNameYear, u' ', false},
};

// Bounds are inclusive; the minimum also rejects empty text, which std::all_of would accept.
bool isAsciiDigits(QStringView text, qsizetype minLength, qsizetype maxLength)
{
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<int> frenchMonth(const QString &name)
{
    // Unaccented spellings are read too: normalised text has lost its accents.
    static const QStringList months[] = {{"janvier"},   {QString::fromUtf8("février"), "fevrier"},
                                         {"mars"},      {"avril"},
                                         {"mai"},       {"juin"},
                                         {"juillet"},   {QString::fromUtf8("août"), "aout"},
                                         {"septembre"}, {"octobre"},
                                         {"novembre"},  {QString::fromUtf8("décembre"), "decembre"}};
    const QString lower = name.toLower();
    for (int i = 0; i < 12; ++i) {
        if (months[i].contains(lower))
            return i + 1;
    }
    return std::nullopt;
}

QStringList numericFields(const QString &text, QChar separator)
{
    const QStringList parts = text.split(separator);
    // Exactly three fields or none: «12/03/2024/1» and text without the separator both give an
    // empty list, which readDate skips.
    return parts.size() == 3 ? parts : QStringList();
}

} // namespace

// extractPurchaseDate skips any bare date with one of these words in the 40 characters before it.
const QStringList &DateRules::warrantyContextWords()
{
    static const QStringList words = {"garantie",
                                      "jusqu",
                                      "valable",
                                      "expir",
                                      QString::fromUtf8("validité"),
                                      "validite",
                                      "fin de",
                                      QString::fromUtf8("echéance"),
                                      QString::fromUtf8("écheance"),
                                      "echeance"};
    return words;
}

int DateRules::expandTwoDigitYear(int year) const
{
    // A two-digit year lands in the hundred years starting 80 years before now.
    const int windowStart = m_clock.now().toTimeZone(m_clock.timeZone()).date().year() - 80;
    // With the clock in 2025, windowStart is 1945 and its century 1900, so 24 gives 1924, moved to
    // 2024, while 50 stays 1950.
    int expanded = windowStart - windowStart % 100 + year;
    if (expanded < windowStart)
        expanded += 100;
    return expanded;
}

std::optional<QDate> DateRules::readDate(const QString &text) const
{
    // A format whose fields are not all digits, or that gives an invalid or out-of-range date,
    // moves on to the next.
    for (const DateFormat &format : kDateFormats) {
        int year = 0, month = 0, day = 0;
        if (format.order == Order::dayMonthNameYear) {
            // «12 mars 2024» is day, month name, year; a two-figure year is not widened here, so
            // «12 mars 24» is rejected.
            const QStringList parts = collapsedSpaces(text).split(u' ', Qt::SkipEmptyParts);
            const auto named = parts.size() == 3 ? frenchMonth(parts[1]) : std::nullopt;
            if (!named || !isAsciiDigits(parts[0], 1, 2) || !isAsciiDigits(parts[2], 1, 4))
                continue;
            day = parts[0].toInt();
            month = *named;
            year = parts[2].toInt();
        } else {
            const QStringList parts = numericFields(text, format.separator);
            if (parts.isEmpty())
                continue;
            const bool yearFirst = format.order == Order::yearMonthDay;
            const QString &yearText = yearFirst ? parts[0] : parts[2];
            const QString &dayText = yearFirst ? parts[2] : parts[0];
            if (!isAsciiDigits(dayText, 1, 2) || !isAsciiDigits(parts[1], 1, 2) ||
                !isAsciiDigits(yearText, 1, 4))
                continue;
            day = dayText.toInt();
            month = parts[1].toInt();
            year = yearText.toInt();
            if (format.twoDigitYear && yearText.size() == 2)
                year = expandTwoDigitYear(year);
        }
        const QDate date(year, month, day);
        // QDate rejects days past the month's end, so «31/02/2024» fails every format.
        if (date.isValid() && year >= 1990 && year <= 2100)
            return date;
    }
    return std::nullopt;
}

std::optional<QDateTime> DateRules::parseDate(const QString &text) const
{
    const auto date = readDate(text);
    if (!date)
        return std::nullopt;
    return QDateTime(*date, QTime(0, 0), m_clock.timeZone());
}

std::optional<QDateTime> DateRules::extractPurchaseDate(const QString &text) const
{
    const QString lower = text.toLower();
    for (const Pattern &pattern : kPurchaseDatePatterns) {
        const auto match = pattern.match(lower);
        // A labelled date that does not parse falls through to the next pattern, then to the bare
        // dates.
        if (match.hasMatch() && match.capturedStart(1) >= 0) {
            if (const auto date = parseDate(match.captured(1)))
                return date;
        }
    }
    for (const Pattern &pattern : kGenericDatePatterns) {
        auto it = pattern.globalMatch(lower);
        while (it.hasNext()) {
            const auto match = it.next();
            // Up to 40 characters before the date, fewer near the start of the text.
            const qsizetype before = std::max<qsizetype>(0, match.capturedStart(0) - 40);
            const QString context = lower.mid(before, match.capturedStart(0) - before);
            if (containsAny(context, warrantyContextWords()))
                continue;
            if (const auto date = parseDate(match.captured(0)))
                return date;
        }
    }
    return std::nullopt;
}

std::optional<QDateTime> DateRules::extractWarrantyEndDate(const QString &text) const
{
    const QString normalized = LineTests::normalizeText(text);
    for (const Pattern &pattern : kWarrantyEndDatePatterns) {
        auto it = pattern.globalMatch(normalized);
        while (it.hasNext()) {
            const auto match = it.next();
            // A date that fails readDate is skipped, and the next match or pattern is tried.
            if (const auto date = parseDate(match.captured(match.lastCapturedIndex())))
                return date;
        }
    }
    return std::nullopt;
}

std::optional<int> DateRules::extractWarrantyMonths(const QString &text)
{
    const QString normalized = LineTests::normalizeText(text);
    QList<int> main;
    QList<int> components;
    for (const Pattern &pattern : kDurationPatterns) {
        auto it = pattern.globalMatch(normalized);
        while (it.hasNext()) {
            const auto match = it.next();
            const auto count = readInteger(match.captured(1));
            if (!count || *count < 1)
                continue;
            const qint64 months = match.captured(2).startsWith(QLatin1String("mois")) ? *count : *count * 12;
            if (months > 120)
                continue;
            // A 45-character window on each side decides whether the duration belongs to a part,
            // such as a motor, or to the whole product.
            const qsizetype from = std::max<qsizetype>(0, match.capturedStart(0) - 45);
            const qsizetype to = std::min(normalized.size(), match.capturedEnd(0) + 45);
            const bool component = LineTests::mentionsComponentWarranty(normalized.mid(from, to - from));
            (component ? components : main).append(int(months));
        }
    }
    // The longest main warranty wins (12 and 24 give 24). Without one, the shortest part warranty
    // is used (60 and 24 give 24). Without either, a mention of legal conformity gives 24.
    if (!main.isEmpty())
        return *std::max_element(main.begin(), main.end());
    if (!components.isEmpty())
        return *std::min_element(components.begin(), components.end());
    if (normalized.contains(QLatin1String("garantie legale de conformite")) ||
        normalized.contains(QLatin1String("garantie de conformite")))
        return 24;
    return std::nullopt;
}

std::optional<int> DateRules::monthsBetween(const QDateTime &start, const QDateTime &end) const
{
    if (end <= start)
        return std::nullopt;
    // Both ends are read in the clock's zone, whatever zones the inputs carry.
    const QDateTime from = start.toTimeZone(m_clock.timeZone());
    const QDateTime to = end.toTimeZone(m_clock.timeZone());
    const QDate first = from.date();
    const QDate last = to.date();
    // The calendar-month difference is only a first guess; the loops below correct it for day and
    // time of day.
    int months = (last.year() - first.year()) * 12 + (last.month() - first.month());
    const auto shifted = [&](int count) {
        return QDateTime(first.addMonths(count), from.time(), m_clock.timeZone());
    };
    // QDate::addMonths clamps to the month's last day, so 31 January plus one month is the end of
    // February.
    while (months > 0 && shifted(months) > to)
        --months;
    while (shifted(months + 1) <= to)
        ++months;
    // Leftover whole days, one fewer when the end's time of day is before the start's.
    const qint64 days = shifted(months).date().daysTo(last) - (to.time() < from.time() ? 1 : 0);
    // More than 14 leftover days round up: 10 January 2024 to 30 January 2025 is 12 months and 20
    // days, giving 13. From 10 to 20 January the result is 0, so there is none.
    const int result = months + (days > 14 ? 1 : 0);
    if (result < 1 || result > 120)
        return std::nullopt;
    return result;
}

} // namespace kestrova
