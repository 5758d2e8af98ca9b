/*
 * Tests StoreStartup::openSharedStore, which tries store configurations in turn —
 * cloud-synchronised, local, then in memory. Through a WritePreference callback it records which
 * configuration opened, under persistenceStatus, and why the earlier ones failed, under
 * persistenceError. A fake opener sets each attempt's outcome per case, while Recorder captures
 * both the preference writes and the order of calls. Further tests run the chain over a real
 * WarrantyStore in a temporary directory, once with a corrupt file and once for a normal start.
 * The Journal cases check the slower-saving startup notice and the single warning given when the
 * write-ahead log is refused.
 */
#include "core/StoreStartup.h"

#include "core/WarrantyRepository.h"
#include "platform/Diagnostics.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// The preferences as the chain leaves them, and the order of its calls.
struct Recorder {
    QMap<QString, QString> values;
    QStringList calls;

    // The returned callback captures this Recorder, so the Recorder must outlive it. A value sets
    // the key and no value removes it. Each call is logged as "set key" or "remove key" in calls,
    // beside the "open" entries logged by fakeOpener.
    StoreStartup::WritePreference writer()
    {
        return [this](const QString &key, const std::optional<QString> &value) {
            calls << (value ? QStringLiteral("set ") : QStringLiteral("remove ")) + key;
            if (value)
                values.insert(key, *value);
            else
                values.remove(key);
        };
    }
};

// Opens the configurations listed in `succeeds`, failing the others with "<name> failed".
StoreStartup::OpenStore fakeOpener(QList<StoreConfiguration> succeeds, QStringList *attempts,
                                   Recorder *recorder)
{
    return [=](StoreConfiguration c) {
        // The names are indexed by the configuration's integer value, so they rely on cloud, local
        // and memory being 0, 1 and 2 in that order.
        static const char *const names[] = {"cloud", "local", "memory"};
        const QString name = QString::fromLatin1(names[int(c)]);
        *attempts << name;
        recorder->calls << QStringLiteral("open ") + name;
        // A succeeding configuration opens an empty in-memory store, whichever configuration was
        // asked for. A failing one returns a Failure described as, for example, "local failed".
        if (succeeds.contains(c))
            return describedOpening(WarrantyStore::openInMemory());
        return Result<std::unique_ptr<WarrantyStore>>(Failure{name + QStringLiteral(" failed")});
    };
}

struct ChainCase {
    const char *label;
    QList<StoreConfiguration> succeeds;
    // Comma-joined names of the configurations the chain tried, in order.
    const char *attempts;
    const char *status;
    const char *error; // nullptr: key removed
    // Whether openSharedStore itself fails. It does so only when even memory fails, and its error
    // is then the memory failure's description.
    bool fatal;
};

class Chain : public ::testing::TestWithParam<ChainCase> {};

} // namespace

TEST_P(Chain, RecordsWhichStoreOpenedAndWhyTheOthersFailed)
{
    Recorder recorder;
    // A persistenceError left by an earlier launch is preloaded, so the CloudOpens case checks
    // that a first-try success removes it.
    recorder.values.insert(QStringLiteral("persistenceError"), QStringLiteral("left by an earlier launch"));
    QStringList attempts;
    const auto outcome = StoreStartup::openSharedStore(fakeOpener(GetParam().succeeds, &attempts, &recorder),
                                                       recorder.writer());

    EXPECT_EQ(attempts.join(','), QString::fromLatin1(GetParam().attempts));
    EXPECT_EQ(recorder.values.value(QStringLiteral("persistenceStatus")),
              QString::fromLatin1(GetParam().status));
    if (GetParam().error)
        EXPECT_EQ(recorder.values.value(QStringLiteral("persistenceError")),
                  QString::fromLatin1(GetParam().error));
    else
        EXPECT_FALSE(recorder.values.contains(QStringLiteral("persistenceError")));
    EXPECT_EQ(outcome.ok(), !GetParam().fatal);
    if (outcome)
        EXPECT_TRUE(outcome->store);
    else
        EXPECT_EQ(outcome.error().description, QStringLiteral("memory failed"));
}

// A lone earlier failure is stored bare, as in LocalOpens. Two failures are each prefixed with a
// label and put on separate lines. The memory attempt's own failure is never added to
// persistenceError.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Chain,
    ::testing::Values(
        ChainCase{"CloudOpens", {StoreConfiguration::cloudSynchronised}, "cloud", "icloud", nullptr, false},
        ChainCase{"LocalOpens", {StoreConfiguration::local}, "cloud,local", "local", "cloud failed", false},
        ChainCase{"MemoryOpens",
                  {StoreConfiguration::inMemory},
                  "cloud,local,memory",
                  "memory",
                  "CloudKit: cloud failed\nLocal: local failed",
                  false},
        ChainCase{"NothingOpens",
                  {},
                  "cloud,local,memory",
                  "memory",
                  "CloudKit: cloud failed\nLocal: local failed",
                  true}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(ChainOrder, WritesBothKeysBeforeTheLastAttempt)
{
    Recorder recorder;
    QStringList attempts;
    std::ignore = StoreStartup::openSharedStore(fakeOpener({}, &attempts, &recorder), recorder.writer());
    // Both keys are written after the local attempt fails and before memory is tried, so they are
    // recorded even when the memory attempt then fails, as in NothingOpens.
    EXPECT_EQ(recorder.calls.join('|'), QStringLiteral("open cloud|open local|set persistenceStatus|"
                                                       "set persistenceError|open memory"));
}

namespace {

// The chain over the real store in `directory`.
Result<StoreStartup::OpenedStore> startIn(const QString &directory, Recorder &recorder)
{
    // The real chain: each configuration goes to WarrantyStore::open on directory, and
    // describedOpening wraps the result.
    return StoreStartup::openSharedStore(
        [&](StoreConfiguration c) { return describedOpening(WarrantyStore::open(c, directory)); },
        recorder.writer());
}

} // namespace

TEST(ChainWithTheRealStore, ACorruptStoreFileFallsBackToMemoryAndIsKept)
{
    QTemporaryDir temp;
    const QString file = temp.filePath(QString::fromLatin1(WarrantyStore::kFileName));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 0x01 are not a database SQLite accepts, so the local attempt fails with
        // SQLITE_NOTADB and the chain falls back to memory.
        f.write(QByteArray(4096, '\x01'));
    }
    Recorder recorder;
    const auto outcome = startIn(temp.path(), recorder);

    ASSERT_TRUE(outcome);
    ASSERT_TRUE(outcome->store);
    EXPECT_TRUE(outcome->store->isInMemory());
    EXPECT_EQ(recorder.values.value(QStringLiteral("persistenceStatus")), QStringLiteral("memory"));
    const QString error = recorder.values.value(QStringLiteral("persistenceError"));
    // The cloud attempt fails because online synchronisation does not exist on this system. The
    // local failure gives the SQLite code and the file's path.
    EXPECT_EQ(error,
              QString::fromUtf8("CloudKit: La synchronisation par un compte en ligne n'existe pas sur ce "
                                "système.\nLocal: Le fichier des données est endommagé (SQLITE_NOTADB 26, ") +
                  file + QStringLiteral(")."));
    // The damaged file is left byte for byte as written: falling back to memory neither overwrites
    // nor deletes it.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, '\x01'));
}

// In an empty directory the local store opens, and persistenceError holds only the cloud reason,
// without a label.
TEST(ChainWithTheRealStore, ANormalStartIsLocalWithTheCloudReason)
{
    QTemporaryDir temp;
    Recorder recorder;
    const auto outcome = startIn(temp.path(), recorder);
    ASSERT_TRUE(outcome);
    ASSERT_TRUE(outcome->store);
    EXPECT_FALSE(outcome->store->isInMemory());
    EXPECT_EQ(recorder.values.value(QStringLiteral("persistenceStatus")), QStringLiteral("local"));
    EXPECT_EQ(recorder.values.value(QStringLiteral("persistenceError")),
              QString::fromUtf8("La synchronisation par un compte en ligne n'existe pas sur ce système."));
}

struct JournalCase {
    const char *label;
    // The SQLite layer the file is reached through: one without shared memory has no write-ahead log.
    const char *fileSystemLayer;
    // Whether the write-ahead log is expected to be refused when the file is reached through that
    // layer.
    bool refused;
};

class Journal : public ::testing::TestWithParam<JournalCase> {};

// A file system that refuses the write-ahead log leaves a store that works, slower: the window says
// so once it opens, in French, and standard error says it once.
TEST_P(Journal, ARefusedWriteAheadLogIsSaidInTheWindowAndOnceOnStandardError)
{
    QTemporaryDir temp;
    DiagnosticsCapture capture;
    // An empty layer string means SQLite's default layer.
    StoreOpening opening = WarrantyStore::openOnDisk(temp.path(), WarrantyStore::kLockWait,
                                                     QString::fromLatin1(GetParam().fileSystemLayer));
    ASSERT_TRUE(test::succeeded(opening));
    WarrantyRepository repository(std::move(*opening));
    repository.insert(
        Warranty::create({.name = QStringLiteral("Lave-linge"),
                          .purchaseDate = QDateTime(QDate(2025, 5, 1), QTime(12, 0), Qt::UTC)}));
    // The save succeeds either way: a refused log slows writes but does not stop them.
    ASSERT_TRUE(test::succeeded(repository.save()));

    // startupNotice is empty when there is nothing to tell. The warnings are filtered to those
    // mentioning the write-ahead log, so unrelated diagnostics do not count.
    const auto notice = StoreStartup::startupNotice(repository);
    const QStringList warned = capture.warnings().filter(QStringLiteral("write-ahead log"));
    if (!GetParam().refused) {
        EXPECT_FALSE(repository.journalRefusal());
        EXPECT_FALSE(notice);
        EXPECT_TRUE(warned.isEmpty());
        return;
    }
    ASSERT_TRUE(repository.journalRefusal());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title, QString::fromUtf8("Enregistrement plus lent"));
    EXPECT_TRUE(notice->message.startsWith(QString::fromUtf8(
        "Le dossier de vos garanties ne permet pas le journal d'écriture anticipée de leur fichier. Vos "
        "garanties sont enregistrées comme d'habitude")));
    // The notice ends with the journal mode used instead and the store file's full path.
    EXPECT_TRUE(
        notice->message.endsWith(QStringLiteral("journal_mode delete, ") +
                                 QDir(temp.path()).filePath(QString::fromLatin1(WarrantyStore::kFileName))))
        << notice->message.toStdString();
    // Exactly one warning, even though the store was both opened and saved to.
    EXPECT_EQ(warned.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, Journal,
                         ::testing::Values(JournalCase{"withSharedMemory", "", false},
                                           JournalCase{"withoutSharedMemory", "unix-none", true}),
                         [](const auto &info) { return std::string(info.param.label); });
