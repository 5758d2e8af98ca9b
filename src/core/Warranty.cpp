/*
 * Implements the warranty record: its setters keep the record's caches and change marks
 * consistent, and its readers work out expiry, days remaining and progress from the purchase date
 * and the length in months. Each setter drops the caches its field feeds. fieldChanged then marks
 * the record unsaved, drops the kept list fields, bumps the process-wide change count and notes
 * the record in its repository's edited log. Wall-clock purchase and expiry are kept per zone in
 * mutable members and refreshed on demand by the const readers, so those readers change state;
 * datesAfresh and expirationDate work without them. Free functions at the end turn day and month
 * counts into short French labels.
 */
#include "core/Warranty.h"

#include "core/DayCount.h"
#include "platform/Collation.h"

#include <QDate>

#include <algorithm>
#include <limits>
#include <memory>

namespace kestrova {

namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
// Adding it turns a day count since the epoch into a QDate Julian day, and subtracting it turns a
// Julian day back into that count.
constexpr qint64 kEpochJulianDay = 2440588; // 1970-01-01

// Rounds toward minus infinity, where C++ division truncates toward zero. For -1 ms and kDayMs,
// the quotient is 0 and the remainder -1, so it returns -1: a moment just before the epoch falls
// on the previous day, not on day 0.
qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

// The default locale's collation, one per thread: the stored records' keys are built on the
// thread that reads them, and one collator is not used from two threads.
const Collation &defaultCollation()
{
    // Kept per thread and rebuilt only when the default locale differs from the one it was built
    // for. The first call always builds it, since the pointer starts empty.
    thread_local QLocale locale;
    thread_local std::unique_ptr<Collation> collation;
    if (!collation || locale != QLocale()) {
        locale = QLocale();
        collation = std::make_unique<Collation>(locale);
    }
    return *collation;
}

} // namespace

// Each clock.now() call is a separate reading, and a new random id is drawn on every construction.
Warranty::Warranty(const Clock &clock)
    : m_id(QUuid::createUuid())
    , m_fields{.purchaseDate = clock.now()}
    , m_createdAt(clock.now())
    , m_updatedAt(clock.now())
{
}

// Goes through the full constructor, then draws a fresh id, replaces every editable field with
// `fields` and reads the clock again for both time stamps. No edit log is set, so the record's
// edits are noted nowhere until a repository attaches one.
WarrantyPtr Warranty::create(const WarrantyFields &fields, const Clock &clock)
{
    auto warranty = std::make_shared<Warranty>(clock);
    warranty->m_id = QUuid::createUuid();
    warranty->m_fields = fields;
    warranty->m_createdAt = clock.now();
    warranty->m_updatedAt = clock.now();
    return warranty;
}

QString Warranty::idString() const
{
    // Written digit by digit: a reschedule asks for thousands, and printing then upper-casing
    // costs three times as much.
    static constexpr char digits[] = "0123456789ABCDEF";
    // Exactly 36 characters: 32 hex digits in groups of 8-4-4-4-12 and four dashes, written in
    // place through `out`.
    QString text(36, Qt::Uninitialized);
    QChar *out = text.data();
    // Writes `count` hex digits of `value`, most significant first: 0x2A with count 4 gives
    // "002A".
    const auto put = [&out](quint32 value, int count) {
        for (int shift = 4 * (count - 1); shift >= 0; shift -= 4)
            *out++ = QLatin1Char(digits[(value >> shift) & 0xF]);
    };
    put(m_id.data1, 8);
    *out++ = u'-';
    put(m_id.data2, 4);
    *out++ = u'-';
    put(m_id.data3, 4);
    *out++ = u'-';
    // The first two bytes of data4 form the fourth group as one 16-bit value. The remaining six
    // bytes are printed two digits each.
    put(quint32(m_id.data4[0]) << 8 | m_id.data4[1], 4);
    *out++ = u'-';
    for (int i = 2; i < 8; ++i)
        put(m_id.data4[i], 2);
    return text;
}

std::atomic<quint64> Warranty::s_fieldChanges = 0;

// The common tail of every field setter. It drops the kept list fields, which the next listFields
// call rebuilds, and counts the change for fieldChangeCount readers.
void Warranty::fieldChanged()
{
    m_fieldsChanged = true;
    m_listFields.reset();
    countFieldChange();
    noteEdit();
}

// A record with no repository, or whose repository's log is gone, is noted nowhere. The same
// record may be appended many times; positionsToWrite folds repeats into a set.
void Warranty::noteEdit()
{
    if (const std::shared_ptr<EditedRecords> log = m_editNote.log.lock())
        log->append(this);
}

// Drops every cache built from the fields, including the wall-clock values, since the purchase
// date and months may both change.
void Warranty::setFields(const WarrantyFields &fields)
{
    m_fields = fields;
    m_searchableName.reset();
    m_searchableStore.reset();
    m_nameSortKey.reset();
    m_wallValid = false;
    fieldChanged();
}

void Warranty::setId(const QUuid &id)
{
    m_id = id;
    fieldChanged();
}
void Warranty::setName(const QString &name)
{
    m_fields.name = name;
    m_searchableName.reset();
    m_nameSortKey.reset();
    fieldChanged();
}

void Warranty::setCategory(WarrantyCategory category)
{
    m_fields.category = category;
    fieldChanged();
}
void Warranty::setStore(const QString &store)
{
    m_fields.store = store;
    m_searchableStore.reset();
    fieldChanged();
}

void Warranty::setPrice(double price)
{
    m_fields.price = price;
    fieldChanged();
}
void Warranty::setNotes(const QString &notes)
{
    m_fields.notes = notes;
    fieldChanged();
}
void Warranty::setBrand(const std::optional<QString> &brand)
{
    m_fields.brand = brand;
    fieldChanged();
}
void Warranty::setCreatedAt(const QDateTime &date)
{
    m_createdAt = date;
    fieldChanged();
}
void Warranty::setUpdatedAt(const QDateTime &date)
{
    m_updatedAt = date;
    fieldChanged();
}

void Warranty::setProductReference(const std::optional<QString> &reference)
{
    m_fields.productReference = reference;
    fieldChanged();
}

void Warranty::setCustomCategoryName(const std::optional<QString> &name)
{
    m_fields.customCategoryName = name;
    fieldChanged();
}

void Warranty::setPurchaseDate(const QDateTime &date)
{
    m_fields.purchaseDate = date;
    m_wallValid = false;
    fieldChanged();
}

void Warranty::setWarrantyMonths(int months)
{
    m_fields.warrantyMonths = months;
    m_wallValid = false;
    fieldChanged();
}

// Attachments skip fieldChanged: the kept list fields stay and the global count does not move.
// Only the receipt's own flag marks the record unsaved, and the record is noted for the next save.
// Assigning none records that there is no receipt.
void Warranty::setReceiptImageData(const std::optional<QByteArray> &data)
{
    m_receiptImageData = data;
    m_hasReceiptImage = data.has_value();
    m_receiptChanged = true;
    noteEdit();
}

void Warranty::setProductImageData(const std::optional<QByteArray> &data)
{
    m_productImageData = data;
    m_hasProductImage = data.has_value();
    m_productImageChanged = true;
    noteEdit();
}

// Adds the months to the purchase's calendar date in `zone` and keeps its time of day.
// QDate::addMonths clamps to the month's end, so 31 January plus one month gives the last day of
// February. A date out of range gives back the purchase date. Nothing is cached.
QDateTime Warranty::expirationDate(const QTimeZone &zone) const
{
    const QDateTime local = m_fields.purchaseDate.toTimeZone(zone);
    const QDate date = local.date().addMonths(m_fields.warrantyMonths);
    if (!date.isValid())
        return m_fields.purchaseDate;
    return QDateTime(date, local.time(), zone);
}

// Works in wall-clock milliseconds in `zone`. The purchase is split into a day number since the
// epoch and a time of day, the months are added to that day's date, and the same time of day is
// put back. A purchase on day 19000 at 10 h with 12 months expires on the day number of the same
// date a year later, again at 10 h.
Warranty::WallClock Warranty::wallClock(const QTimeZone &zone) const
{
    WallClock wall;
    wall.purchaseValid = m_fields.purchaseDate.isValid();
    // Wall-clock arithmetic straight from the zone's offset: a QDateTime in the zone per record
    // would cost several times more.
    wall.purchaseMs = wallClockMs(m_fields.purchaseDate, zone);
    // floorDiv keeps timeOfDay within 0 to kDayMs - 1 even for purchases before the epoch.
    const qint64 dayNumber = floorDiv(wall.purchaseMs, kDayMs);
    const qint64 timeOfDay = wall.purchaseMs - dayNumber * kDayMs;
    const QDate expiry = QDate::fromJulianDay(dayNumber + kEpochJulianDay).addMonths(m_fields.warrantyMonths);
    // A calendar that cannot form the expiry date leaves the purchase moment as the expiry.
    wall.expiryMs =
        expiry.isValid() ? (expiry.toJulianDay() - kEpochJulianDay) * kDayMs + timeOfDay : wall.purchaseMs;
    return wall;
}

// Recomputes unless the kept values are valid and were made for this very zone. setPurchaseDate,
// setWarrantyMonths and setFields clear m_wallValid.
void Warranty::refreshWallClock(const QTimeZone &zone) const
{
    if (m_wallValid && m_wallZone == zone)
        return;
    m_wall = wallClock(zone);
    m_wallZone = zone;
    m_wallValid = true;
}

// Uses a local WallClock, so a reader on another thread never writes the mutable members. An
// invalid purchase gives zero days and an invalid day.
Warranty::Dates Warranty::datesAfresh(const Moment &moment) const
{
    const WallClock wall = wallClock(moment.zone);
    if (!wall.purchaseValid)
        return {};
    return {DayCount::wholeDays(moment.nowWallMs, wall.expiryMs), wallClockDate(wall.purchaseMs)};
}

// Goes through dayCountEnd, so it refreshes the kept wall-clock values; a reader on another thread
// uses datesAfresh instead.
int Warranty::daysRemaining(const Moment &moment) const
{
    return daysRemaining(dayCountEnd(moment.zone), moment);
}

std::optional<qint64> Warranty::dayCountEnd(const QTimeZone &zone) const
{
    refreshWallClock(zone);
    if (!m_wall.purchaseValid)
        return std::nullopt;
    return m_wall.expiryMs;
}

// Static, so a caller holding only ListFields::dayCountEnd can count days for a new moment. No end
// gives 0.
int Warranty::daysRemaining(std::optional<qint64> dayCountEnd, const Moment &moment)
{
    return dayCountEnd ? DayCount::wholeDays(moment.nowWallMs, *dayCountEnd) : 0;
}

// Also returns none when the expiry equals the purchase, as with zero months or an expiry date the
// calendar could not form.
std::optional<qint64> Warranty::expiryWallClockMs(const QTimeZone &zone) const
{
    refreshWallClock(zone);
    if (!m_wall.purchaseValid || m_wall.expiryMs == m_wall.purchaseMs)
        return std::nullopt;
    return m_wall.expiryMs;
}

QDate Warranty::purchaseDay(const QTimeZone &zone) const
{
    refreshWallClock(zone);
    return m_wall.purchaseValid ? wallClockDate(m_wall.purchaseMs) : QDate();
}

// Returns whole days elapsed divided by the whole days of the period, clamped to 0 to 1. If
// DayCount gives 730 for the period and 365 since the purchase, the result is 0.5. Before the
// purchase the share is negative, which gives 0.
double Warranty::progress(const Moment &moment) const
{
    refreshWallClock(moment.zone);
    if (!m_wall.purchaseValid)
        return 0;
    // The zero-length case compares real moments, not wall-clock values.
    const int total = DayCount::wholeDays(m_wall.purchaseMs, m_wall.expiryMs);
    // A period shorter than a day is over as soon as the purchase moment is reached.
    if (total == 0)
        return moment.now >= m_fields.purchaseDate ? 1.0 : 0.0;
    const double share = double(DayCount::wholeDays(m_wall.purchaseMs, moment.nowWallMs)) / double(total);
    if (share <= 0)
        return 0;
    return share > 1 ? 1 : share;
}

QString Warranty::remainingTimeText(const Moment &moment) const
{
    return kestrova::remainingTimeText(daysRemaining(moment));
}

QString Warranty::searchable(const QString &text)
{
    // Folding can leave a sequence that composes differently, so compose again afterwards.
    return text.normalized(QString::NormalizationForm_C)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_C);
}

// Built on first read and reset by setName and setFields.
const QString &Warranty::searchableName() const
{
    if (!m_searchableName)
        m_searchableName = searchable(m_fields.name);
    return *m_searchableName;
}

const QByteArray &Warranty::nameSortKey() const
{
    // A default-constructed QLocale is the current default locale, so changing the default
    // rebuilds the key on the next call. A name change resets the key through setName or
    // setFields.
    const QLocale locale;
    if (!m_nameSortKey || m_nameSortLocale != locale) {
        m_nameSortKey = defaultCollation().sortKey(m_fields.name);
        m_nameSortLocale = locale;
    }
    return *m_nameSortKey;
}

std::shared_ptr<const Warranty::ListFields> Warranty::listFields(const QTimeZone &zone) const
{
    const QLocale locale;
    // The name key's own cache follows the locale by itself; these fields keep the one they hold.
    if (m_listFields && m_listZone == zone && m_listLocale == locale)
        return m_listFields;
    // A new immutable snapshot is made when none is kept, or when the zone or default locale
    // changed since it was made; a field change drops it. Building it also refreshes the
    // wall-clock values and the name and store caches. Holders of an older snapshot keep theirs,
    // since it is shared and const.
    m_listFields =
        std::make_shared<const ListFields>(ListFields{.category = m_fields.category,
                                                      .dayCountEnd = dayCountEnd(zone),
                                                      .purchaseMs = m_fields.purchaseDate.toMSecsSinceEpoch(),
                                                      .price = m_fields.price,
                                                      .searchableName = searchableName(),
                                                      .searchableStore = searchableStore(),
                                                      .nameSortKey = nameSortKey()});
    m_listZone = zone;
    m_listLocale = locale;
    return m_listFields;
}

const QString &Warranty::searchableStore() const
{
    if (!m_searchableStore)
        m_searchableStore = searchable(m_fields.store);
    return *m_searchableStore;
}

// The custom name is used only for the custom category, and only when it is set and non-empty;
// otherwise the fixed display name is used.
QString Warranty::categoryDisplayName() const
{
    if (m_fields.category == WarrantyCategory::custom && m_fields.customCategoryName &&
        !m_fields.customCategoryName->isEmpty())
        return *m_fields.customCategoryName;
    return displayName(m_fields.category);
}

QString Warranty::durationText() const
{
    return kestrova::durationText(m_fields.warrantyMonths);
}

// Months and years are whole divisions with the remainder dropped: 45 days gives "1 mois", 364
// gives "12 mois", and 400 gives "1 an(s)". 30 days still reads "30j".
QString remainingTimeText(int days)
{
    if (days < 0)
        return QString::fromUtf8("Expirée");
    if (days == 0)
        return QStringLiteral("Aujourd'hui");
    if (days == 1)
        return QStringLiteral("Demain");
    if (days <= 30)
        return QStringLiteral("%1j").arg(days);
    if (days < 365)
        return QStringLiteral("%1 mois").arg(days / 30);
    return QStringLiteral("%1 an(s)").arg(days / 365);
}

// 18 months gives "1 an(s) 6 mois", 24 gives "2 an(s)", and 0 gives "0 mois".
QString durationText(int months)
{
    if (months < 12)
        return QStringLiteral("%1 mois").arg(months);
    const QString years = QStringLiteral("%1 an(s)").arg(months / 12);
    if (months % 12 == 0)
        return years;
    return years + QLatin1Char(' ') + QStringLiteral("%1 mois").arg(months % 12);
}

} // namespace kestrova
