/*
 * Exercises WarrantyStore on its own against files in a temporary directory and an in-memory
 * database. The checks cover owner-only permissions, WAL mode and schema version 1, exact round
 * trips of every field and attachment, and that one failing change rolls back the whole apply.
 * Corrupt, foreign, newer, damaged or misplaced files, unreadable folders and damaged pages must
 * be reported with a precise message and left byte for byte as they were. Locks held by other
 * connections are covered both for a store waiting them out and for one giving up with a busy
 * failure. Helpers reach the file through separate named QSqlDatabase connections, each removed
 * once its handles are gone.
 */
#include "core/WarrantyStore.h"
#include "support/DamagedStore.h"
#include "support/StoreChild.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace kestrova;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The stat result is not checked: on failure the zeroed struct yields 0. Masking with 07777 drops
// the file-type bits and keeps the permission, setuid, setgid and sticky bits.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// Runs statements on a database file through a connection of its own.
void runSql(const QString &path, const QStringList &statements)
{
    {
        // The fixed name helper lets only one such connection exist at a time. The inner block
        // destroys the query and handle before removeDatabase.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("helper"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString &s : statements)
            ASSERT_TRUE(q.exec(s)) << s.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("helper"));
}

// The row uses accented text, times with non-zero milliseconds in UTC, a null product reference,
// and notes that would break a statement if spliced into SQL; every one must come back unchanged.
StoredWarranty sampleRow(const QString &id)
{
    StoredWarranty r;
    r.id = id;
    r.fields.name = QString::fromUtf8("Téléviseur");
    r.fields.category = WarrantyCategory::tv;
    r.fields.purchaseDate = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    r.fields.warrantyMonths = 36;
    r.fields.store = QStringLiteral("Boulanger");
    r.fields.price = 899.99;
    r.fields.notes = QStringLiteral("'; DROP TABLE warranty; --");
    r.fields.brand = QStringLiteral("LG");
    r.fields.productReference = QString();
    r.createdAt = QDateTime::fromMSecsSinceEpoch(1700000001000, Qt::UTC);
    r.updatedAt = QDateTime::fromMSecsSinceEpoch(1700000002000, Qt::UTC);
    return r;
}

// Why the store did not open; empty when it did.
QString openingError(const StoreOpening &opening)
{
    return opening ? QString() : opening.error().description();
}

// An attachment left as nullopt means the insert stores none.
StoreChange insertOf(const StoredWarranty &r, std::optional<QByteArray> receipt = std::nullopt,
                     std::optional<QByteArray> photo = std::nullopt)
{
    return StoreChange{StoreChange::Kind::insert, r, receipt, photo};
}

// dir() names a subfolder that is not created in advance, so open() must make it; file() is the
// store file inside it.
class StoreDirectory : public ::testing::Test {
protected:
    QTemporaryDir temp;
    QString dir() const { return temp.filePath(QStringLiteral("Kestrova")); }
    QString file() const { return QDir(dir()).filePath(QString::fromLatin1(WarrantyStore::kFileName)); }

    std::unique_ptr<WarrantyStore> open()
    {
        StoreOpening opening = WarrantyStore::openOnDisk(dir());
        EXPECT_TRUE(test::succeeded(opening));
        return opening ? std::move(*opening) : nullptr;
    }
};

} // namespace

TEST_F(StoreDirectory, CreatesAPrivateDirectoryAndFilesInWalMode)
{
    auto store = open();
    ASSERT_TRUE(store);
    ASSERT_TRUE(test::succeeded(store->apply({insertOf(sampleRow(QStringLiteral("A")))})));
    // The directory must be 0700, and the main file and its WAL and shared-memory files 0600, so
    // only the owner can read them.
    EXPECT_EQ(modeOf(dir()), mode_t(0700));
    EXPECT_EQ(modeOf(file()), mode_t(0600));
    EXPECT_EQ(modeOf(file() + QStringLiteral("-wal")), mode_t(0600));
    EXPECT_EQ(modeOf(file() + QStringLiteral("-shm")), mode_t(0600));
    // The store is closed first so the check connection below sees the file settled.
    store.reset();

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    db.setDatabaseName(file());
    ASSERT_TRUE(db.open());
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("wal"));
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    db.close();
    // The handle is dropped before removeDatabase so Qt finds the connection unused.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

TEST_F(StoreDirectory, KeepsEveryFieldAcrossReopening)
{
    StoredWarranty row = sampleRow(QStringLiteral("A"));
    // A NaN price must come back as NaN, and a custom category name of one space must not be
    // trimmed away.
    row.fields.price = std::nan("");
    row.fields.customCategoryName = QStringLiteral(" ");
    ASSERT_TRUE(
        test::succeeded(open()->apply({insertOf(row, QByteArray("%PDF-1.4 receipt"), std::nullopt)})));

    auto store = open();
    const StoreResult<QList<StoredWarranty>> rows = store->fetchAll();
    ASSERT_TRUE(test::succeeded(rows));
    ASSERT_EQ(rows->size(), 1);
    const StoredWarranty &back = rows->first();
    EXPECT_EQ(back.fields.name, row.fields.name);
    EXPECT_EQ(back.fields.category, WarrantyCategory::tv);
    EXPECT_EQ(back.fields.purchaseDate, row.fields.purchaseDate);
    EXPECT_EQ(back.fields.warrantyMonths, 36);
    EXPECT_TRUE(std::isnan(back.fields.price));
    EXPECT_EQ(back.fields.notes, row.fields.notes);
    EXPECT_EQ(back.fields.brand, row.fields.brand);
    EXPECT_EQ(back.fields.productReference, QString(""));
    EXPECT_EQ(back.fields.customCategoryName, QStringLiteral(" "));
    EXPECT_EQ(back.createdAt, row.createdAt);
    EXPECT_EQ(back.updatedAt, row.updatedAt);
    EXPECT_TRUE(back.hasReceiptImage);
    EXPECT_FALSE(back.hasProductImage);
    // Attachments are read by id in their own call; the listing above carries only the has-image
    // flags.
    const auto attachments = store->fetchAttachments(QStringLiteral("A"));
    ASSERT_TRUE(test::succeeded(attachments));
    EXPECT_EQ(attachments->receiptImageData, QByteArray("%PDF-1.4 receipt"));
    EXPECT_FALSE(attachments->productImageData);
}

TEST(WarrantyStore, UpdateWritesOnlyTheAttachmentsItIsGiven)
{
    auto store = WarrantyStore::openInMemory().value();
    ASSERT_TRUE(store);
    StoredWarranty row = sampleRow(QStringLiteral("A"));
    ASSERT_TRUE(test::succeeded(store->apply({insertOf(row, QByteArray("receipt"), QByteArray("photo"))})));
    row.fields.name = QStringLiteral("Renamed");
    ASSERT_TRUE(test::succeeded(
        store->apply({StoreChange{StoreChange::Kind::update, row, std::nullopt, std::nullopt}})));
    // This update passes the photo as an explicitly built empty optional rather than std::nullopt.
    // Afterwards the photo is gone while the receipt stays and the rename holds.
    ASSERT_TRUE(test::succeeded(store->apply(
        {StoreChange{StoreChange::Kind::update, row, std::nullopt, std::optional<QByteArray>()}})));
    const auto attachments = store->fetchAttachments(QStringLiteral("A"));
    ASSERT_TRUE(test::succeeded(attachments));
    EXPECT_EQ(attachments->receiptImageData, QByteArray("receipt"));
    EXPECT_FALSE(attachments->productImageData);
    EXPECT_EQ(store->fetchAll()->first().fields.name, QStringLiteral("Renamed"));
}

TEST(WarrantyStore, AFailingChangeLeavesTheWholeTransactionOut)
{
    auto store = WarrantyStore::openInMemory().value();
    // The third insert repeats id A. The whole apply fails and neither A nor B is left stored.
    const auto error =
        store->apply({insertOf(sampleRow(QStringLiteral("A"))), insertOf(sampleRow(QStringLiteral("B"))),
                      insertOf(sampleRow(QStringLiteral("A")))});
    EXPECT_FALSE(error.ok());
    EXPECT_TRUE(store->fetchAll()->isEmpty());
    // An update of an id that was never stored is a failure, not a silent no-op.
    EXPECT_FALSE(
        store->apply({StoreChange{StoreChange::Kind::update, sampleRow(QStringLiteral("Z")), {}, {}}}).ok());
}

TEST(WarrantyStore, ListsNewestPurchaseFirst)
{
    auto store = WarrantyStore::openInMemory().value();
    StoredWarranty older = sampleRow(QStringLiteral("OLD"));
    StoredWarranty newer = sampleRow(QStringLiteral("NEW"));
    // NEW is bought one day after OLD, so it is listed first.
    newer.fields.purchaseDate = older.fields.purchaseDate.addDays(1);
    ASSERT_TRUE(test::succeeded(store->apply({insertOf(newer), insertOf(older)})));
    const auto rows = store->fetchAll();
    ASSERT_TRUE(test::succeeded(rows));
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0).id, QStringLiteral("NEW"));
    EXPECT_EQ(rows->at(1).id, QStringLiteral("OLD"));
}

TEST(WarrantyStore, CloudConfigurationIsNotAvailable)
{
    const StoreOpening opening = WarrantyStore::open(StoreConfiguration::cloudSynchronised, QString());
    ASSERT_FALSE(opening.ok());
    EXPECT_EQ(openingError(opening),
              QString::fromUtf8("La synchronisation par un compte en ligne n'existe pas sur ce système."));
}

// label names the generated test, make builds the bad file at the given path, and errorPart is the
// start the opening error must have.
struct BadStoreCase {
    const char *label;
    std::function<void(const QString &file)> make;
    const char *errorPart;
};

class BadStoreFile : public StoreDirectory, public ::testing::WithParamInterface<BadStoreCase> {};

TEST_P(BadStoreFile, IsReportedAndLeftUntouched)
{
    ASSERT_TRUE(QDir().mkpath(dir()));
    GetParam().make(file());
    const QByteArray before = readFile(file());
    const QStringList entriesBefore = QDir(dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const StoreOpening opening = WarrantyStore::openOnDisk(dir());

    ASSERT_FALSE(opening.ok());
    const QString error = openingError(opening);
    // The error must start with the case's reason and code and end with the store file's path and
    // a closing parenthesis and full stop.
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().errorPart))) << error.toStdString();
    EXPECT_TRUE(error.endsWith(file() + QStringLiteral(")."))) << error.toStdString();
    EXPECT_EQ(readFile(file()), before);
    // The entry list is also compared so that no journal, WAL or shared-memory file is left
    // behind.
    EXPECT_EQ(QDir(dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadStoreFile,
    ::testing::Values(
        BadStoreCase{"Corrupt",
                     [](const QString &f) { writeFile(f, QByteArray(8192, 'x').prepend("garbage")); },
                     "Le fichier des données est endommagé (SQLITE_NOTADB 26, "},
        BadStoreCase{"NewerSchema",
                     [](const QString &f) {
                         runSql(f, {QStringLiteral("CREATE TABLE warranty (id TEXT, future TEXT)"),
                                    QStringLiteral("INSERT INTO warranty VALUES ('A', 'kept')"),
                                    QStringLiteral("PRAGMA user_version = 2")});
                     },
                     "Le fichier des données a été écrit par une version plus récente de Kestrova "
                     "(user_version 2, "},
        BadStoreCase{"ForeignDatabase",
                     [](const QString &f) {
                         // A database with no user_version set and a table of its own must be
                         // refused as not being a store.
                         runSql(f, {QStringLiteral("CREATE TABLE notes (body TEXT)"),
                                    QStringLiteral("INSERT INTO notes VALUES ('mine')")});
                     },
                     "Le fichier des données n'est pas une base de Kestrova (user_version 0, "},
        BadStoreCase{"DamagedSchema",
                     [](const QString &f) {
                         // Version 1 with a warranty table that has only an id column makes the
                         // store's own statements fail with SQLITE_ERROR.
                         runSql(f, {QStringLiteral("CREATE TABLE warranty (id TEXT)"),
                                    QStringLiteral("PRAGMA user_version = 1")});
                     },
                     "Le fichier des données est endommagé (SQLITE_ERROR 1, "},
        BadStoreCase{"Directory", [](const QString &f) { QDir().mkpath(f); },
                     "L'emplacement du fichier des données n'est pas un fichier ordinaire ("}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(StoreDirectory, AStoreLockedByAnotherConnectionIsReportedAndLeftUntouched)
{
    ASSERT_TRUE(open());
    const QByteArray before = readFile(file());
    QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
    holder.setDatabaseName(file());
    ASSERT_TRUE(holder.open());
    {
        QSqlQuery q(holder);
        // Exclusive locking mode with BEGIN EXCLUSIVE keeps every other connection out, including
        // readers.
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // A short wait: the lock is not let go here.
        const StoreOpening opening = WarrantyStore::openOnDisk(dir(), std::chrono::milliseconds(100));
        ASSERT_FALSE(opening.ok());
        EXPECT_EQ(openingError(opening),
                  QString::fromUtf8("La base est utilisée par un autre programme (SQLITE_BUSY 5, ") + file() +
                      QStringLiteral(")."));
        q.exec(QStringLiteral("ROLLBACK"));
    }
    holder.close();
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    EXPECT_EQ(readFile(file()), before);
    // After the holder rolls back and is removed, the file is unchanged and opens again.
    EXPECT_TRUE(open());
}

namespace {

// Another connection to `file` that holds the write lock from construction until release().
class WriteLockHolder {
public:
    explicit WriteLockHolder(const QString &file)
        : m_db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer")))
    {
        m_db.setDatabaseName(file);
        m_db.open();
        QSqlQuery(m_db).exec(QStringLiteral("BEGIN IMMEDIATE"));
        QSqlQuery(m_db).exec(QStringLiteral("INSERT INTO warranty (id, name, category, purchaseDate, "
                                            "warrantyMonths, store, notes, createdAt, updatedAt) "
                                            "VALUES ('OTHER', 'x', 'tv', 0, 24, '', '', 0, 0)"));
    }
    ~WriteLockHolder()
    {
        release();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    }
    // Commits and closes once; the isOpen check makes a second call, as from the destructor, do
    // nothing.
    void release()
    {
        if (m_db.isOpen()) {
            QSqlQuery(m_db).exec(QStringLiteral("COMMIT"));
            m_db.close();
        }
    }

private:
    QSqlDatabase m_db;
};

} // namespace

// A save of another program that holds the file for a second is waited for, not reported.
TEST_F(StoreDirectory, ASaveWaitsForAnotherWritersLock)
{
    auto store = open();
    ASSERT_TRUE(store);
    std::promise<void> locked;
    // The path is captured by value, and the holder lives on the writer thread for its whole
    // second.
    std::thread writer([&, path = file()] {
        WriteLockHolder holder(path);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    // Waiting on the promise makes sure the lock is held before the save starts.
    locked.get_future().wait();
    const StoreResult<> applied = store->apply({insertOf(sampleRow(QStringLiteral("A")))});
    writer.join();
    EXPECT_TRUE(test::succeeded(applied));
    // Two rows: the holder's OTHER, committed when it let go, and A, written after the wait.
    EXPECT_EQ(store->fetchAll()->size(), 2);
}

// A lock held past the wait fails the save with its reason; nothing of it is written.
TEST_F(StoreDirectory, ASaveBlockedPastTheWaitSaysTheBaseIsInUse)
{
    // A 100 ms wait is shorter than the holder's lifetime in the block below, so the save gives
    // up.
    StoreOpening opening = WarrantyStore::openOnDisk(dir(), std::chrono::milliseconds(100));
    ASSERT_TRUE(test::succeeded(opening));
    std::unique_ptr<WarrantyStore> store = std::move(*opening);
    std::optional<StoreFailure> failure;
    {
        WriteLockHolder holder(file());
        if (const StoreResult<> applied = store->apply({insertOf(sampleRow(QStringLiteral("A")))}); !applied)
            failure = applied.error();
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason(), StoreFailure::Reason::busy);
    EXPECT_EQ(failure->notSavedMessage(),
              QString::fromUtf8(
                  "Les données n'ont pas été enregistrées : la base est utilisée par un autre "
                  "programme.\nVos garanties déjà enregistrées n'ont pas changé et votre saisie reste "
                  "affichée.\n\nDétails techniques :\nSQLITE_BUSY 5, ") +
                  file());
    const StoreResult<QList<StoredWarranty>> rows = store->fetchAll();
    ASSERT_TRUE(test::succeeded(rows));
    ASSERT_EQ(rows->size(), 1);
    // Only the holder's row is stored; nothing of the refused insert was written.
    EXPECT_EQ(rows->first().id, QStringLiteral("OTHER"));
}

TEST_F(StoreDirectory, ADataPathThatIsAFileIsReported)
{
    writeFile(dir(), "not a directory");
    const StoreOpening opening = WarrantyStore::openOnDisk(dir());
    ASSERT_FALSE(opening.ok());
    EXPECT_EQ(openingError(opening),
              QString::fromUtf8("L'emplacement du dossier des données n'est pas un dossier (") + dir() +
                  ").");
    // The path holding a plain file is reported as not a folder, and that file keeps its content.
    EXPECT_EQ(readFile(dir()), QByteArray("not a directory"));
}

namespace {

// Permissions do not bind the superuser: as root, open from a child that runs as "nobody".
QString openingErrorAsUnprivilegedUser(const QString &directory)
{
    // Without root the store opens here directly; as root, the opening is done in the helper child
    // as the nobody user, and its reported error is read back through test::uncarried.
    if (::geteuid() != 0)
        return openingError(WarrantyStore::openOnDisk(directory));
    const std::optional<QString> failure =
        test::inStoreChild({QStringLiteral("open"), directory, QStringLiteral("--as-nobody")});
    // A missing or empty answer from the child means the store opened, reported as an empty string
    // like openingError does.
    return failure && !failure->isEmpty() ? test::uncarried(*failure).description() : QString();
}

} // namespace

TEST_F(StoreDirectory, AnUnreadableDirectoryIsReportedAndLeftAsItIs)
{
    ASSERT_TRUE(open());
    const QByteArray before = readFile(file());
    // The parent is made 0755 so the unprivileged user can reach the folder, and the folder's mode
    // 0 then refuses it access.
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir()).constData(), 0), 0);
    const QString error = openingErrorAsUnprivilegedUser(dir());
    ::chmod(QFile::encodeName(dir()).constData(), 0700);
    EXPECT_EQ(error,
              QString::fromUtf8("Le dossier des données ou son fichier n'est pas accessible en écriture "
                                "(EACCES 13, ") +
                  dir() + ").");
    EXPECT_EQ(readFile(file()), before);
    EXPECT_TRUE(open());
}

// Damaged table pages show only when the records are read: the store opens, the read says
// why it failed and gives no half list, and the file is not written.
TEST_F(StoreDirectory, DamagedTablePagesAreReportedWhenReadAndLeftUntouched)
{
    // makeDamagedStore builds a store whose header opens but whose table pages are damaged.
    const QString path = test::makeDamagedStore(dir());
    const QByteArray before = readFile(path);
    {
        auto store = open();
        ASSERT_TRUE(store);
        const auto rows = store->fetchAll();
        ASSERT_FALSE(rows.ok());
        EXPECT_EQ(rows.error().reason(), StoreFailure::Reason::damaged);
        // The technical cause names SQLITE_CORRUPT 11 and the file's path, and the read returns no
        // partial list.
        EXPECT_EQ(rows.error().technicalCause(), QStringLiteral("SQLITE_CORRUPT 11, ") + path);
    }
    EXPECT_EQ(readFile(path), before);
}
