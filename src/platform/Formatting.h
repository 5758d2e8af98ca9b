#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace kestrova {

// Money and dates as the desktop's locale writes them. Qt's QLocale adds a weekday to
// long dates and knows no abbreviated month style, so this goes through ICU.
namespace Formatting {

enum class DateStyle { Short, Medium, Long };

// The locale is read at every call (QLocale() default), so a locale change is followed.
QString currency(double amount, const QString &currencyCode = QStringLiteral("EUR"));
QString date(const QDateTime &moment, DateStyle style, const QTimeZone &zone = QTimeZone::systemTimeZone());

// The date in `dateStyle` followed by the time in hours and minutes.
QString dateTime(const QDateTime &moment, DateStyle dateStyle,
                 const QTimeZone &zone = QTimeZone::systemTimeZone());

// Same as above with an explicit ICU locale name such as "fr_FR".
QString currency(double amount, const QString &currencyCode, const QString &localeName);
QString date(const QDateTime &moment, DateStyle style, const QTimeZone &zone, const QString &localeName);
QString dateTime(const QDateTime &moment, DateStyle dateStyle, const QTimeZone &zone,
                 const QString &localeName);

} // namespace Formatting

} // namespace kestrova
