/*
 * Supplies the widest texts a file list's size, type and date columns may show, and measures them.
 * samples picks texts per column: sizes and a date written by the locale, or a translated folder
 * name and MIME type comments; the Name column gets none. width then measures each sample once for
 * each of the ten digits, with every digit replaced by that one, so the result covers whichever
 * digit the font draws widest.
 */
#include "ui/FileListColumns.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QMimeDatabase>

#include <algorithm>

namespace kestrova {

namespace {

QStringList sizes(const QLocale &locale)
{
    // The most digits before each unit: 1 023 bytes, then 1 023.99 of each larger one.
    QStringList texts;
    // Five units, 1 then 1024 times the last up to 2^40; for the unit 1024 the value is 1023·1024
    // + 1023 bytes, just under 1024 of that unit.
    for (qint64 unit = 1; unit <= (qint64(1) << 40); unit <<= 10)
        texts << locale.formattedDataSize(1023 * unit + 1023 * (unit >> 10));
    return texts;
}

QStringList types()
{
    QStringList texts{QCoreApplication::translate("QAbstractFileIconProvider", "Folder")};
    const QMimeDatabase mimes;
    for (const char *name : {"application/pdf", "image/jpeg", "image/png", "image/heic"})
        texts << mimes.mimeTypeForName(QString::fromLatin1(name)).comment();
    return texts;
}

QStringList dates(const QLocale &locale)
{
    // Two-digit day, month, hour and minute, and an afternoon hour for a twelve-hour clock.
    return {locale.toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), QLocale::ShortFormat)};
}

} // namespace

// Name has no sample and falls through to the empty list, like any other value of column.
QStringList FileListColumns::samples(Column column, const QLocale &locale)
{
    switch (column) {
    case Size:
        return sizes(locale);
    case Type:
        return types();
    case Modified:
        return dates(locale);
    case Name:
        break;
    }
    return {};
}

int FileListColumns::width(const QStringList &texts, const QFontMetrics &metrics)
{
    int widest = 0;
    for (const QString &text : texts) {
        for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
            QString drawn = text;
            // Every digit becomes the same one, so "18/12" is measured as "00/00", "11/11" and so
            // on up to "99/99".
            std::replace_if(
                drawn.begin(), drawn.end(), [](QChar c) { return c.isDigit(); }, QChar(digit));
            widest = std::max(widest, metrics.horizontalAdvance(drawn));
        }
    }
    return widest;
}

} // namespace kestrova
