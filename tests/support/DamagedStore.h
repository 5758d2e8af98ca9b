#pragma once

#include "platform/StoredWarranty.h"
#include "platform/WarrantyStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace kestrova::test {

// A real store file of `count` warranties whose table pages are then overwritten: it still
// opens (its first page, with the schema, is whole) but reading its records gives
// "database disk image is malformed". Returns the store file's path; `whole`, when given,
// receives the file as it was before the damage.
inline QString makeDamagedStore(const QString &directory, int count = 40, QByteArray *whole = nullptr)
{
    {
        StoreOpening opening = WarrantyStore::openOnDisk(directory);
        QList<StoreChange> changes;
        for (int i = 0; i < count; ++i) {
            StoredWarranty row;
            row.id = QStringLiteral("00000000-0000-0000-0000-%1").arg(i, 12, 10, QLatin1Char('0'));
            row.name = QStringLiteral("Produit %1").arg(i);
            row.category = QStringLiteral("tv");
            row.purchaseDate = QDateTime(QDate(2025, 1, 1).addDays(i), QTime(12, 0), Qt::UTC);
            row.warrantyMonths = 24;
            row.notes = QString(400, QLatin1Char('n'));
            row.createdAt = row.updatedAt = row.purchaseDate;
            changes.append(StoreChange{StoreChange::Kind::insert, row, std::nullopt, std::nullopt});
        }
        [[maybe_unused]] const auto failure = opening.store->apply(changes);
    } // closing checkpoints the log into the file
    const QString path = QDir(directory).filePath(QString::fromLatin1(WarrantyStore::kFileName));
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    QByteArray bytes = file.readAll();
    if (whole)
        *whole = bytes;
    const int pageSize = (uchar(bytes.at(16)) << 8) | uchar(bytes.at(17));
    for (qsizetype at = pageSize; at < bytes.size(); ++at)
        bytes[at] = char(0xA5);
    file.seek(0);
    file.write(bytes);
    return path;
}

} // namespace kestrova::test
