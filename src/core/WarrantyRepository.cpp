#include "core/WarrantyRepository.h"

#include "platform/WarrantyStore.h"

#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kestrova {

WarrantyRepository::WarrantyRepository(std::unique_ptr<WarrantyStore> store, QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
{
    load();
}

WarrantyRepository::~WarrantyRepository() = default;

bool WarrantyRepository::isInMemory() const
{
    return m_store->isInMemory();
}

void WarrantyRepository::refuseSavingSinceOpeningFailed(const QString &why)
{
    m_savingRefusal = StoreFailure(StoreFailure::Reason::notOpenedAtStart, why);
}

void WarrantyRepository::load()
{
    const QList<StoredWarranty> rows = m_store->fetchAll(&m_loadFailure);
    if (m_loadFailure)
        std::fprintf(stderr, "The stored warranties could not be read: %s\n",
                     qPrintable(m_loadFailure->description()));
    m_warranties.reserve(rows.size());
    for (const StoredWarranty &row : rows)
        m_warranties.append(fromStored(row));
}

WarrantyPtr WarrantyRepository::fromStored(const StoredWarranty &row)
{
    auto w = std::make_shared<Warranty>();
    w->m_id = QUuid::fromString(row.id);
    w->m_name = row.name;
    // A category this version does not know must not make the record unreadable.
    w->m_category = warrantyCategoryFromRawValue(row.category).value_or(WarrantyCategory::other);
    w->m_purchaseDate = row.purchaseDate;
    w->m_warrantyMonths = row.warrantyMonths;
    w->m_store = row.store;
    w->m_price = row.price;
    w->m_notes = row.notes;
    w->m_brand = row.brand;
    w->m_productReference = row.productReference;
    w->m_createdAt = row.createdAt;
    w->m_updatedAt = row.updatedAt;
    w->m_customCategoryName = row.customCategoryName;
    w->m_hasReceiptImage = row.hasReceiptImage;
    w->m_hasProductImage = row.hasProductImage;
    w->m_attachmentsLoaded = false;
    return w;
}

StoredWarranty WarrantyRepository::toStored(const Warranty &w)
{
    StoredWarranty row;
    row.id = w.idString();
    row.name = w.m_name;
    row.category = rawValue(w.m_category);
    row.purchaseDate = w.m_purchaseDate;
    row.warrantyMonths = w.m_warrantyMonths;
    row.store = w.m_store;
    row.price = w.m_price;
    row.notes = w.m_notes;
    row.brand = w.m_brand;
    row.productReference = w.m_productReference;
    row.createdAt = w.m_createdAt;
    row.updatedAt = w.m_updatedAt;
    row.customCategoryName = w.m_customCategoryName;
    return row;
}

WarrantyPtr WarrantyRepository::find(const QUuid &id) const
{
    const auto it = std::find_if(m_warranties.cbegin(), m_warranties.cend(),
                                 [&](const WarrantyPtr &w) { return w->id() == id; });
    return it == m_warranties.cend() ? nullptr : *it;
}

void WarrantyRepository::insert(const WarrantyPtr &warranty)
{
    if (!warranty || m_warranties.contains(warranty))
        return;
    m_pendingRemovals.removeOne(warranty);
    m_pendingInserts.append(warranty);
    // Ahead of equal purchase moments, as the store lists the latest insert first.
    const qint64 purchase = warranty->purchaseDate().toMSecsSinceEpoch();
    const auto at = std::partition_point(m_warranties.begin(), m_warranties.end(), [&](const WarrantyPtr &w) {
        return w->purchaseDate().toMSecsSinceEpoch() > purchase;
    });
    m_warranties.insert(at, warranty);
    scheduleAutosave();
}

void WarrantyRepository::remove(WarrantyPtr warranty)
{
    if (!m_warranties.removeOne(warranty))
        return;
    m_forcedUpdates.removeOne(warranty.get());
    if (!m_pendingInserts.removeOne(warranty))
        m_pendingRemovals.append(warranty);
    scheduleAutosave();
}

void WarrantyRepository::update(const WarrantyPtr &warranty)
{
    if (!m_warranties.contains(warranty) || m_forcedUpdates.contains(warranty.get()))
        return;
    m_forcedUpdates.append(warranty.get());
    scheduleAutosave();
}

bool WarrantyRepository::hasChanges() const
{
    return !m_pendingInserts.isEmpty() || !m_pendingRemovals.isEmpty() || !m_forcedUpdates.isEmpty() ||
           std::any_of(m_warranties.cbegin(), m_warranties.cend(),
                       [](const WarrantyPtr &w) { return w->hasUnsavedChanges(); });
}

bool WarrantyRepository::readAgain()
{
    std::optional<StoreFailure> failure;
    m_store->reopen();
    const QList<StoredWarranty> rows = m_store->fetchAll(&failure);
    if (failure) {
        m_loadFailure = failure;
        return false;
    }
    m_loadFailure.reset();
    // Only records added since could be listed while the store did not read; they are still
    // to be inserted.
    for (const StoredWarranty &row : rows)
        m_warranties.append(fromStored(row));
    sortNewestFirst();
    return true;
}

std::optional<StoreFailure> WarrantyRepository::save()
{
    if (m_savingRefusal)
        return m_savingRefusal;
    const bool unread = !isReadable();
    // Nothing is written over records that could not be read.
    if (unread && !readAgain())
        return m_loadFailure;
    QList<StoreChange> changes;
    WarrantyList written;
    for (const WarrantyPtr &w : m_warranties) {
        const bool inserted = m_pendingInserts.contains(w);
        if (!inserted && !w->hasUnsavedChanges() && !m_forcedUpdates.contains(w.get()))
            continue;
        StoreChange change{inserted ? StoreChange::Kind::insert : StoreChange::Kind::update, toStored(*w),
                           std::nullopt, std::nullopt};
        if (inserted || w->m_receiptChanged)
            change.receiptImageData = w->m_receiptImageData;
        if (inserted || w->m_productImageChanged)
            change.productImageData = w->m_productImageData;
        changes.append(change);
        written.append(w);
    }
    for (const WarrantyPtr &w : m_pendingRemovals)
        changes.append(StoreChange{StoreChange::Kind::remove, toStored(*w), std::nullopt, std::nullopt});
    if (changes.isEmpty()) {
        // Records read at last are a new set for the windows.
        if (unread) {
            emit changed();
            emit warrantySetChanged();
        }
        return std::nullopt;
    }

    if (auto failure = m_store->apply(changes))
        return failure;

    const bool setChanged = unread || !m_pendingInserts.isEmpty() || !m_pendingRemovals.isEmpty();
    for (const WarrantyPtr &w : written) {
        w->m_fieldsChanged = false;
        w->m_receiptChanged = false;
        w->m_productImageChanged = false;
    }
    m_pendingInserts.clear();
    m_pendingRemovals.clear();
    m_forcedUpdates.clear();
    sortNewestFirst();
    emit changed();
    if (setChanged)
        emit warrantySetChanged();
    return std::nullopt;
}

std::optional<StoreFailure> WarrantyRepository::loadAttachments(const WarrantyPtr &warranty)
{
    if (warranty->m_attachmentsLoaded)
        return std::nullopt;
    std::optional<StoreFailure> failure;
    const auto attachments = m_store->fetchAttachments(warranty->idString(), &failure);
    if (!attachments)
        return failure;
    // Bytes assigned since the record was listed are newer than the stored ones.
    if (!warranty->m_receiptChanged)
        warranty->m_receiptImageData = attachments->receiptImageData;
    if (!warranty->m_productImageChanged)
        warranty->m_productImageData = attachments->productImageData;
    warranty->m_attachmentsLoaded = true;
    return std::nullopt;
}

void WarrantyRepository::scheduleAutosave()
{
    if (m_autosaveScheduled)
        return;
    m_autosaveScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_autosaveScheduled = false;
        if (auto failure = save())
            std::printf("Warranty autosave failed: %s\n", qPrintable(failure->description()));
    });
}

void WarrantyRepository::sortNewestFirst()
{
    // Keys first: comparing QDateTime values converts both every time.
    std::vector<std::pair<qint64, WarrantyPtr>> keyed;
    keyed.reserve(std::size_t(m_warranties.size()));
    for (const WarrantyPtr &w : std::as_const(m_warranties))
        keyed.emplace_back(w->purchaseDate().toMSecsSinceEpoch(), w);
    const auto newerFirst = [](const auto &a, const auto &b) { return a.first > b.first; };
    if (std::is_sorted(keyed.begin(), keyed.end(), newerFirst))
        return;
    std::stable_sort(keyed.begin(), keyed.end(), newerFirst);
    for (std::size_t i = 0; i < keyed.size(); ++i)
        m_warranties[qsizetype(i)] = std::move(keyed[i].second);
}

} // namespace kestrova
