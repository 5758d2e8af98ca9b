#include "core/StoreStartup.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "platform/Diagnostics.h"
#include "support/NoSharedMemoryLayer.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <optional>

using namespace kestrova;

namespace {

// What is in the data folder before the store opens on a file system without shared memory.
enum class Found {
    nothing,
    // A store that was used on a file system with shared memory, and closed: it keeps the
    // write-ahead log's mark in its header.
    closedStore,
    // One copied while it was open: its last records are still in the log file beside it.
    storeWithItsLog,
};

// How the file system lacks shared memory.
enum class Lack {
    // It has none at all: reached through SQLite's "unix-none" layer.
    noSharedMemory,
    // It refuses to map it, once the log is taken.
    mappingRefused,
};

struct NoSharedMemoryCase {
    const char *label;
    Lack lack;
    Found found;
};

const QDateTime kPurchase(QDate(2025, 5, 1), QTime(12, 0), Qt::UTC);

StoreChange insertOf(const QString &name)
{
    StoredWarranty row;
    row.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    row.fields.name = name;
    row.fields.purchaseDate = row.createdAt = row.updatedAt = kPurchase;
    return StoreChange{StoreChange::Kind::insert, row, std::nullopt, std::nullopt};
}

// Read as the window reads at start: on a connection of its own, beside the store's.
QStringList namesIn(const WarrantyStore &store)
{
    const auto reader = store.rowsReader();
    EXPECT_TRUE(reader);
    const auto rows = reader ? (*reader)() : StoreResult<QList<StoredWarranty>>(QList<StoredWarranty>());
    EXPECT_TRUE(test::succeeded(rows));
    QStringList names;
    for (const StoredWarranty &row : rows ? *rows : QList<StoredWarranty>())
        names << row.fields.name;
    names.sort();
    return names;
}

// Leaves in `directory` what the case finds there, with the names of the records it holds.
QStringList leaveFound(Found found, const QString &directory, const QTemporaryDir &elsewhere)
{
    if (found == Found::nothing)
        return {};
    const QString used = found == Found::closedStore ? directory : elsewhere.filePath(QStringLiteral("used"));
    StoreOpening opening = WarrantyStore::openOnDisk(used);
    EXPECT_TRUE(test::succeeded(opening));
    if (!opening)
        return {};
    EXPECT_TRUE(test::succeeded(
        (*opening)->apply({insertOf(QStringLiteral("Aspirateur")), insertOf(QStringLiteral("Lave-linge"))})));
    if (found == Found::storeWithItsLog) {
        EXPECT_TRUE(QFile::exists(QDir(used).filePath(QStringLiteral("kestrova.sqlite-wal"))));
        EXPECT_TRUE(QDir().mkpath(directory));
        for (const char *suffix : {"", "-wal"}) {
            const QString name = QString::fromLatin1(WarrantyStore::kFileName) + QString::fromLatin1(suffix);
            EXPECT_TRUE(QFile::copy(QDir(used).filePath(name), QDir(directory).filePath(name)));
        }
    }
    return {QStringLiteral("Aspirateur"), QStringLiteral("Lave-linge")};
}

class NoSharedMemory : public ::testing::TestWithParam<NoSharedMemoryCase> {};

// A home folder on FUSE or a network file system: the store opens with the rollback journal,
// keeps every record, says once in the window that saving is slower, and saves.
TEST_P(NoSharedMemory, TheStoreOpensWithTheRollbackJournalAndKeepsEveryRecord)
{
    QTemporaryDir temp;
    QTemporaryDir elsewhere;
    const QString directory = temp.filePath(QStringLiteral("Kestrova"));
    QStringList expected = leaveFound(GetParam().found, directory, elsewhere);
    const bool none = GetParam().lack == Lack::noSharedMemory;
    const QString layer = none ? QStringLiteral("unix-none") : QString();
    std::optional<test::SharedMappingRefused> refused;
    if (!none)
        refused.emplace(temp.path());

    DiagnosticsCapture capture;
    {
        StoreOpening opening = WarrantyStore::openOnDisk(directory, WarrantyStore::kLockWait, layer);
        ASSERT_TRUE(test::succeeded(opening));
        EXPECT_EQ(namesIn(**opening), expected);
        WarrantyRepository repository(std::move(*opening));
        ASSERT_TRUE(repository.isReadable());
        EXPECT_EQ(repository.warranties().size(), expected.size());
        repository.insert(
            Warranty::create({.name = QStringLiteral("Téléviseur"), .purchaseDate = kPurchase}));
        ASSERT_TRUE(test::succeeded(repository.save()));

        const auto notice = StoreStartup::startupNotice(repository);
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->title, QString::fromUtf8("Enregistrement plus lent"));
        EXPECT_TRUE(
            notice->message.contains(QDir(directory).filePath(QString::fromLatin1(WarrantyStore::kFileName))))
            << notice->message.toStdString();
        EXPECT_EQ(capture.warnings().filter(QStringLiteral("write-ahead log")).size(), 1);
    }
    expected << QStringLiteral("Téléviseur");
    expected.sort();

    // Started again on the same file system, and on one with shared memory: nothing is missing.
    for (const bool withSharedMemory : {false, true}) {
        if (withSharedMemory)
            refused.reset();
        StoreOpening reopened = WarrantyStore::openOnDisk(directory, WarrantyStore::kLockWait,
                                                          withSharedMemory ? QString() : layer);
        ASSERT_TRUE(test::succeeded(reopened)) << withSharedMemory;
        EXPECT_EQ(namesIn(**reopened), expected) << withSharedMemory;
    }
}

std::vector<NoSharedMemoryCase> noSharedMemoryCases()
{
    const std::pair<const char *, Lack> lacks[] = {{"WithoutSharedMemory", Lack::noSharedMemory},
                                                   {"WithoutSharedMemoryMapping", Lack::mappingRefused}};
    const std::pair<const char *, Found> founds[] = {{"Fresh", Found::nothing},
                                                     {"ClosedStore", Found::closedStore},
                                                     {"StoreWithItsLog", Found::storeWithItsLog}};
    static std::vector<std::string> labels;
    labels.reserve(std::size(lacks) * std::size(founds));
    std::vector<NoSharedMemoryCase> cases;
    for (const auto &[lackName, lack] : lacks) {
        for (const auto &[foundName, found] : founds) {
            labels.push_back(std::string(lackName) + foundName);
            cases.push_back({labels.back().c_str(), lack, found});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FileSystems, NoSharedMemory, ::testing::ValuesIn(noSharedMemoryCases()),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace
