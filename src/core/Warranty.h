#pragma once

#include "core/Clock.h"
#include "core/WarrantyFields.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QUuid>

#include <atomic>
#include <memory>
#include <optional>

namespace kestrova {

class Warranty;
// A record's identity is the object: two pointers denote the same record when they are equal.
using WarrantyPtr = std::shared_ptr<Warranty>;
using WarrantyList = QList<WarrantyPtr>;
// The records edited since their repository last took its changes, as each noted itself: a save
// reads these instead of every record. Noted and read on the interface thread only.
using EditedRecords = QList<const Warranty *>;

// One purchase and its warranty, the only persisted record. Held by WarrantyPtr and owned by
// the WarrantyRepository that loaded or inserted it. The two attachments are loaded only when
// asked for (WarrantyRepository::loadAttachments); presence is known without the bytes.
class Warranty {
public:
    // Every field at its initial value; purchaseDate, createdAt and updatedAt read `clock`.
    explicit Warranty(const Clock &clock = SystemClock::instance());

    // The creating initializer: initial values, then a new id, the given fields, and createdAt
    // and updatedAt from two consecutive readings of the clock. Attachments start as none.
    static WarrantyPtr create(const WarrantyFields &fields, const Clock &clock = SystemClock::instance());

    QUuid id() const { return m_id; }
    // QUuid prints lower case; identifiers are upper case, without braces.
    QString idString() const;
    const WarrantyFields &fields() const { return m_fields; }
    const QString &name() const { return m_fields.name; }
    WarrantyCategory category() const { return m_fields.category; }
    const QDateTime &purchaseDate() const { return m_fields.purchaseDate; }
    int warrantyMonths() const { return m_fields.warrantyMonths; }
    const QString &store() const { return m_fields.store; }
    double price() const { return m_fields.price; }
    const QString &notes() const { return m_fields.notes; }
    const std::optional<QString> &brand() const { return m_fields.brand; }
    const std::optional<QString> &productReference() const { return m_fields.productReference; }
    const QDateTime &createdAt() const { return m_createdAt; }
    const QDateTime &updatedAt() const { return m_updatedAt; }
    const std::optional<QString> &customCategoryName() const { return m_fields.customCategoryName; }

    // Attachment bytes; none until loaded for a record read from the store.
    const std::optional<QByteArray> &receiptImageData() const { return m_receiptImageData; }
    const std::optional<QByteArray> &productImageData() const { return m_productImageData; }
    bool attachmentsLoaded() const { return m_attachmentsLoaded; }
    // Known without loading the bytes.
    bool hasReceiptImage() const { return m_hasReceiptImage; }
    bool hasProductImage() const { return m_hasProductImage; }

    // Every editable field at once, as the editor saves them.
    void setFields(const WarrantyFields &fields);
    void setId(const QUuid &id);
    void setName(const QString &name);
    void setCategory(WarrantyCategory category);
    void setPurchaseDate(const QDateTime &date);
    void setWarrantyMonths(int months);
    void setStore(const QString &store);
    void setPrice(double price);
    void setNotes(const QString &notes);
    void setBrand(const std::optional<QString> &brand);
    void setProductReference(const std::optional<QString> &reference);
    void setCreatedAt(const QDateTime &date);
    void setUpdatedAt(const QDateTime &date);
    void setCustomCategoryName(const std::optional<QString> &name);
    void setReceiptImageData(const std::optional<QByteArray> &data);
    void setProductImageData(const std::optional<QByteArray> &data);

    // Derived values. Each takes one reading of the clock so a caller that makes several
    // decisions in one pass makes them all for the same moment.
    QDateTime expirationDate(const QTimeZone &zone) const;
    int daysRemaining(const Moment &moment) const;
    // The wall-clock expiry the days remaining count to in `zone`; none when the purchase date is
    // invalid. With daysRemaining(end, moment), the count for any moment without the record.
    std::optional<qint64> dayCountEnd(const QTimeZone &zone) const;
    static int daysRemaining(std::optional<qint64> dayCountEnd, const Moment &moment);
    // Wall-clock milliseconds of the expiry in `zone`; none when no expiry follows the purchase.
    std::optional<qint64> expiryWallClockMs(const QTimeZone &zone) const;
    // The calendar day of the purchase in `zone`; invalid when the purchase date is.
    QDate purchaseDay(const QTimeZone &zone) const;
    double progress(const Moment &moment) const;
    // Days remaining and purchase day worked out without the kept wall-clock values, which it
    // leaves alone: for a reader on another thread while the interface thread reads the record.
    struct Dates {
        int daysRemaining = 0;
        QDate purchaseDay;
    };
    Dates datesAfresh(const Moment &moment) const;
    QString remainingTimeText(const Moment &moment) const;
    QString categoryDisplayName() const;
    QString durationText() const;

    // Name and store as the search compares them (canonical composition, case folded), kept
    // until they change.
    const QString &searchableName() const;
    const QString &searchableStore() const;
    // The same form for any text.
    static QString searchable(const QString &text);
    // The name's collation key in the default locale, kept until the name or that locale
    // changes: building a key costs far more than comparing two, so a sort by name must not
    // build thousands of them at once.
    const QByteArray &nameSortKey() const;

    // What the window's list reads of the record to pick and order it, in `zone` and the default
    // locale. Kept until a field changes, and never changed once made: a list worked out on
    // another thread reads it while the record changes here.
    struct ListFields {
        WarrantyCategory category = WarrantyCategory::other;
        std::optional<qint64> dayCountEnd;
        qint64 purchaseMs = 0;
        double price = 0;
        QString searchableName;
        QString searchableStore;
        QByteArray nameSortKey;
    };
    std::shared_ptr<const ListFields> listFields(const QTimeZone &zone) const;
    // Whether `fields` are those kept, made since the last change of a field: a copy of the list
    // that holds them needs no new ones.
    bool keeps(const ListFields *fields) const { return fields && m_listFields.get() == fields; }
    // Counts the field changes of every record, assignments included: a reader that saw the same
    // count before knows that no record's fields changed since, without looking at each.
    static quint64 fieldChangeCount() { return s_fieldChanges.load(std::memory_order_relaxed); }

    // Field changes not yet written to the store.
    bool hasUnsavedChanges() const { return m_fieldsChanged || m_receiptChanged || m_productImageChanged; }

private:
    friend class WarrantyRepository;

    // A record read from the store, whose every field is about to be set: reads no clock and
    // draws no identifier, which would cost more than the rest of the reading.
    struct Unfilled {};
    explicit Warranty(Unfilled) {}

    void fieldChanged();
    void noteEdit();
    static void countFieldChange() { s_fieldChanges.fetch_add(1, std::memory_order_relaxed); }
    static std::atomic<quint64> s_fieldChanges;

    // Where an edit of the record is noted for the repository that holds it. A copy is noted
    // nowhere; an assignment leaves the record noted where it was.
    class EditNote {
    public:
        EditNote() = default;
        EditNote(const EditNote &) {}
        EditNote &operator=(const EditNote &)
        {
            countFieldChange();
            return *this;
        }
        std::weak_ptr<EditedRecords> log;
    };
    void refreshWallClock(const QTimeZone &zone) const;

    struct WallClock {
        bool purchaseValid = false;
        qint64 purchaseMs = 0;
        qint64 expiryMs = 0;
    };
    WallClock wallClock(const QTimeZone &zone) const;

    QUuid m_id;
    WarrantyFields m_fields;
    std::optional<QByteArray> m_receiptImageData;
    std::optional<QByteArray> m_productImageData;
    QDateTime m_createdAt;
    QDateTime m_updatedAt;

    bool m_attachmentsLoaded = true;
    bool m_hasReceiptImage = false;
    bool m_hasProductImage = false;
    bool m_fieldsChanged = false;
    bool m_receiptChanged = false;
    bool m_productImageChanged = false;
    EditNote m_editNote;

    // Wall-clock purchase and expiry in the zone last asked for: day counts over thousands of
    // records must not redo calendar arithmetic for fields that did not change.
    mutable QTimeZone m_wallZone;
    mutable bool m_wallValid = false;
    mutable WallClock m_wall;
    mutable std::optional<QString> m_searchableName;
    mutable std::optional<QString> m_searchableStore;
    mutable std::optional<QByteArray> m_nameSortKey;
    mutable QLocale m_nameSortLocale;
    mutable std::shared_ptr<const ListFields> m_listFields;
    mutable QTimeZone m_listZone;
    mutable QLocale m_listLocale;
};

// "Expirée", "Aujourd'hui", "Demain", "12j", "3 mois", "2 an(s)" for a count of days remaining.
QString remainingTimeText(int daysRemaining);
// "6 mois", "2 an(s)", "1 an(s) 6 mois" for a warranty length in months.
QString durationText(int months);

} // namespace kestrova
