/*
 * Formats money and dates through ICU formatters built for a locale name. It falls back to QLocale
 * when ICU gives no formatter, or when the amount is NaN. Currency and date formatters are kept in
 * function-local hashes, keyed by locale plus currency, or by locale, style and zone. The
 * date-and-time formatter is built at each call. The overloads without a locale take the default
 * QLocale's name each time. Text passes between Qt and ICU as UTF-16 units without conversion.
 */
#include "platform/Formatting.h"

#include <QHash>
#include <QLocale>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace kestrova::Formatting {

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    // This QString constructor copies the buffer, so the ICU string may go afterwards.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Building an ICU formatter costs far more than using one; the grid formats dozens of
// values per repaint, so formatters are kept per locale and style (main thread only).
template <typename Formatter> using Cache = QHash<QString, std::shared_ptr<Formatter>>;

std::shared_ptr<icu::NumberFormat> currencyFormatter(const QString &code, const QString &locale)
{
    static Cache<icu::NumberFormat> cache;
    // A key such as "fr_FR|EUR" gives each currency its own formatter within one locale.
    const QString key = locale + u'|' + code;
    if (auto found = cache.value(key))
        return found;
    UErrorCode status = U_ZERO_ERROR;
    std::shared_ptr<icu::NumberFormat> formatter(
        icu::NumberFormat::createCurrencyInstance(icu::Locale(locale.toUtf8().constData()), status));
    // Failures return null without being cached, so the next call tries to build the formatter
    // again.
    if (U_FAILURE(status) || !formatter)
        return nullptr;
    // getTerminatedBuffer gives the zero-ended UTF-16 code that setCurrency reads.
    formatter->setCurrency(toIcu(code).getTerminatedBuffer(), status);
    if (U_FAILURE(status))
        return nullptr;
    cache.insert(key, formatter);
    return formatter;
}

icu::DateFormat::EStyle icuStyle(DateStyle style)
{
    switch (style) {
    case DateStyle::Short:
        return icu::DateFormat::kShort;
    case DateStyle::Medium:
        return icu::DateFormat::kMedium;
    case DateStyle::Long:
        // Long falls through to the return after the switch, which also covers any value outside
        // the enum.
        break;
    }
    return icu::DateFormat::kLong;
}

std::shared_ptr<icu::DateFormat> dateFormatter(DateStyle style, const QTimeZone &zone, const QString &locale)
{
    static Cache<icu::DateFormat> cache;
    const QString zoneId = QString::fromUtf8(zone.id());
    // An example key is "de_DE|1|Europe/Berlin" for Medium, whose enum value is 1.
    const QString key = locale + u'|' + QString::number(static_cast<int>(style)) + u'|' + zoneId;
    if (auto found = cache.value(key))
        return found;
    std::shared_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateInstance(icuStyle(style), icu::Locale(locale.toUtf8().constData())));
    if (!formatter)
        return nullptr;
    // An empty zone id leaves the formatter on ICU's default zone. adoptTimeZone takes ownership
    // of the created zone.
    if (!zoneId.isEmpty())
        formatter->adoptTimeZone(icu::TimeZone::createTimeZone(toIcu(zoneId)));
    cache.insert(key, formatter);
    return formatter;
}

QString currentLocaleName()
{
    return QLocale().name();
}

} // namespace

QString currency(double amount, const QString &currencyCode, const QString &localeName)
{
    const auto formatter = currencyFormatter(currencyCode, localeName);
    // Both NaN and a missing formatter go to QLocale's currency string with the same code.
    if (!formatter || std::isnan(amount))
        return QLocale(localeName).toCurrencyString(amount, currencyCode);
    icu::UnicodeString out;
    formatter->format(amount, out);
    return fromIcu(out);
}

QString currency(double amount, const QString &currencyCode)
{
    return currency(amount, currencyCode, currentLocaleName());
}

QString date(const QDateTime &moment, DateStyle style, const QTimeZone &zone, const QString &localeName)
{
    // An invalid moment gives an empty string rather than some formatted date.
    if (!moment.isValid())
        return {};
    const auto formatter = dateFormatter(style, zone, localeName);
    // The fallback writes only the date in the given zone, in QLocale's short format, whatever
    // style was asked.
    if (!formatter)
        return QLocale(localeName).toString(moment.toTimeZone(zone).date(), QLocale::ShortFormat);
    icu::UnicodeString out;
    // UDate is milliseconds since the epoch, so the moment passes without conversion. The zone set
    // on the formatter picks the wall-clock date.
    formatter->format(static_cast<UDate>(moment.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

QString date(const QDateTime &moment, DateStyle style, const QTimeZone &zone)
{
    return date(moment, style, zone, currentLocaleName());
}

QString dateTime(const QDateTime &moment, DateStyle dateStyle, const QTimeZone &zone,
                 const QString &localeName)
{
    if (!moment.isValid())
        return {};
    // Rarely asked for (one footer per document), so not cached.
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(
        icuStyle(dateStyle), icu::DateFormat::kShort, icu::Locale(localeName.toUtf8().constData())));
    if (!formatter)
        return QLocale(localeName).toString(moment.toTimeZone(zone), QLocale::ShortFormat);
    const QString zoneId = QString::fromUtf8(zone.id());
    if (!zoneId.isEmpty())
        formatter->adoptTimeZone(icu::TimeZone::createTimeZone(toIcu(zoneId)));
    icu::UnicodeString out;
    formatter->format(static_cast<UDate>(moment.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

QString dateTime(const QDateTime &moment, DateStyle dateStyle, const QTimeZone &zone)
{
    return dateTime(moment, dateStyle, zone, currentLocaleName());
}

} // namespace kestrova::Formatting
