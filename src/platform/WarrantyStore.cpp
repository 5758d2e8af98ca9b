/*
 * Keeps warranty records in one SQLite table through a Qt SQL connection that belongs to a single
 * WarrantyStore and is looked up by m_connectionName in every query. Opening checks or creates the
 * directory and the file, registers a uniquely named connection, then prepare() reads user_version
 * and the schema before it writes anything, creating the table only in a file that holds nothing
 * yet. Listing reads every column except the attachment bytes, which fetchAttachments loads for
 * one id. apply() runs a list of inserts, updates and removals in one IMMEDIATE transaction and
 * rolls back at the first failure.
 */
#include "platform/WarrantyStore.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova {

namespace {

// Attachment columns come last: a row's other columns then sit before its large values, and
// listing never walks the pages that hold the bytes.
const char *const kCreateTable = R"(CREATE TABLE warranty (
    id TEXT PRIMARY KEY NOT NULL,
    name TEXT NOT NULL,
    category TEXT NOT NULL,
    purchaseDate INTEGER NOT NULL,
    warrantyMonths INTEGER NOT NULL,
    store TEXT NOT NULL,
    price REAL,
    notes TEXT NOT NULL,
    brand TEXT,
    productReference TEXT,
    createdAt INTEGER NOT NULL,
    updatedAt INTEGER NOT NULL,
    customCategoryName TEXT,
    receiptImageData BLOB,
    productImageData BLOB))";

// length() of a blob is read from the record header, without loading the bytes.
const char *const kSelectAll =
    "SELECT id, name, category, purchaseDate, warrantyMonths, store, price, notes, brand, "
    "productReference, createdAt, updatedAt, customCategoryName, length(receiptImageData), "
    "length(productImageData) FROM warranty ORDER BY purchaseDate DESC, rowid DESC";

// The id comes last so that bindFields' twelve values, then the two attachments, then the id that
// applyOne binds last for every kind fill the fifteen placeholders in order.
const char *const kInsert =
    "INSERT INTO warranty (name, category, purchaseDate, warrantyMonths, store, price, notes, brand, "
    "productReference, createdAt, updatedAt, customCategoryName, receiptImageData, productImageData, id) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The twelve placeholders follow bindFields' order; updateStatement appends the attachment columns
// being written and the WHERE id clause, whose value applyOne binds last.
const char *const kUpdateFields =
    "UPDATE warranty SET name = ?, category = ?, purchaseDate = ?, warrantyMonths = ?, store = ?, "
    "price = ?, notes = ?, brand = ?, productReference = ?, createdAt = ?, updatedAt = ?, "
    "customCategoryName = ?";

// QSqlDatabase keeps connections in a process-wide registry keyed by name, so each store needs its
// own: the first call gives kestrova-store-0, the next kestrova-store-1.
QString nextConnectionName()
{
    // fetchAndAddRelaxed returns the value before the increment, and being atomic it never hands
    // out one number twice, even to stores opened on different threads.
    static QAtomicInt counter;
    return QStringLiteral("kestrova-store-%1").arg(counter.fetchAndAddRelaxed(1));
}

QVariant text(const QString &value)
{
    // A null QString would bind as SQL NULL and break the NOT NULL columns, so it is bound as an
    // empty string; null and empty both read back as empty.
    return value.isNull() ? QStringLiteral("") : value;
}

QVariant optionalText(const std::optional<QString> &value)
{
    // An absent value binds as a typed null QVariant, which SQLite stores as NULL; a present but
    // null string becomes empty so it still reads back as present.
    return value ? text(*value) : QVariant(QMetaType::fromType<QString>());
}

QVariant optionalBytes(const std::optional<QByteArray> &value)
{
    if (!value)
        return QVariant(QMetaType::fromType<QByteArray>());
    // An empty attachment stays present rather than reading back as none.
    return value->isNull() ? QByteArray("") : *value;
}

// SQL NULL reads back as nullopt, while an empty text stays a present empty value.
std::optional<QString> readOptionalText(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

std::optional<QByteArray> readOptionalBytes(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toByteArray();
}

QDateTime readDate(const QVariant &value)
{
    // Dates are stored as milliseconds since the epoch and always read back in UTC.
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

void bindFields(QSqlQuery &query, const StoredWarranty &r)
{
    // Binds the twelve fields that are neither the id nor an attachment, in the column order
    // kInsert and kUpdateFields share; the caller binds the rest afterwards.
    query.addBindValue(text(r.name));
    query.addBindValue(text(r.category));
    query.addBindValue(r.purchaseDate.toMSecsSinceEpoch());
    query.addBindValue(r.warrantyMonths);
    query.addBindValue(text(r.store));
    // SQLite keeps no NaN: a price that is not a number is stored as NULL and read back as NaN.
    query.addBindValue(std::isnan(r.price) ? QVariant(QMetaType::fromType<double>()) : QVariant(r.price));
    query.addBindValue(text(r.notes));
    query.addBindValue(optionalText(r.brand));
    query.addBindValue(optionalText(r.productReference));
    query.addBindValue(r.createdAt.toMSecsSinceEpoch());
    query.addBindValue(r.updatedAt.toMSecsSinceEpoch());
    query.addBindValue(optionalText(r.customCategoryName));
}

// The statement text depends only on which columns are written, never on their values.
QString updateStatement(const StoreChange &change)
{
    // Example: an update whose receiptImageData alone is set yields the fixed assignments, then ",
    // receiptImageData = ?", then " WHERE id = ?". An outer optional that is set means the column
    // is written, even when its inner value is none.
    QString sql = QString::fromLatin1(kUpdateFields);
    if (change.receiptImageData)
        sql += QStringLiteral(", receiptImageData = ?");
    if (change.productImageData)
        sql += QStringLiteral(", productImageData = ?");
    return sql + QStringLiteral(" WHERE id = ?");
}

StoredWarranty readRow(const QSqlQuery &q)
{
    // Indexes follow kSelectAll's column order. Columns 13 and 14 are blob lengths, so only
    // whether an attachment exists is kept: length() of NULL is NULL, while an empty blob gives 0.
    StoredWarranty r;
    r.id = q.value(0).toString();
    r.name = q.value(1).toString();
    r.category = q.value(2).toString();
    r.purchaseDate = readDate(q.value(3));
    r.warrantyMonths = q.value(4).toInt();
    r.store = q.value(5).toString();
    // NULL price becomes NaN, the counterpart of bindFields storing NaN as NULL.
    r.price = q.value(6).isNull() ? std::nan("") : q.value(6).toDouble();
    r.notes = q.value(7).toString();
    r.brand = readOptionalText(q.value(8));
    r.productReference = readOptionalText(q.value(9));
    r.createdAt = readDate(q.value(10));
    r.updatedAt = readDate(q.value(11));
    r.customCategoryName = readOptionalText(q.value(12));
    r.hasReceiptImage = !q.value(13).isNull();
    r.hasProductImage = !q.value(14).isNull();
    return r;
}

std::optional<StoreFailure> prepareDirectory(const QString &directory)
{
    // Succeeds only for a directory that exists, or was just made, and that this process may read,
    // write and enter.
    const QFileInfo info(directory);
    if (!info.exists()) {
        // mkpath also creates any missing parent directories.
        if (!QDir().mkpath(directory))
            return StoreFailure::fromSystem(errno, directory, StoreFailure::Reason::cannotOpen);
        // Only a directory made here is narrowed to its owner; an existing one is left as found.
        ::chmod(QFile::encodeName(directory).constData(), S_IRWXU);
    } else if (!info.isDir()) {
        return StoreFailure(StoreFailure::Reason::notADirectory, directory);
    }
    if (::access(QFile::encodeName(directory).constData(), R_OK | W_OK | X_OK) != 0)
        return StoreFailure::fromSystem(errno, directory, StoreFailure::Reason::cannotOpen);
    return std::nullopt;
}

std::optional<StoreFailure> prepareFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const QFileInfo info(path);
    // QFileInfo::exists() is false for a dangling symbolic link, so the link is tested too;
    // isFile() follows links, so a dangling one is refused as notAFile instead of a file being
    // created where it points.
    if (info.exists() || info.isSymLink()) {
        if (!info.isFile())
            return StoreFailure(StoreFailure::Reason::notAFile, path);
        if (::access(native.constData(), R_OK | W_OK) != 0)
            return StoreFailure::fromSystem(errno, path, StoreFailure::Reason::cannotOpen);
        return std::nullopt;
    }
    // Created here so that it (and the journal files SQLite derives from it) is private.
    const int fd = ::open(native.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return StoreFailure::fromSystem(errno, path, StoreFailure::Reason::cannotOpen);
    ::close(fd);
    return std::nullopt;
}

} // namespace

// Private: stores come only from openConnection, which registers the connection under this name.
WarrantyStore::WarrantyStore(QString connectionName, bool inMemory)
    : m_connectionName(std::move(connectionName))
    , m_inMemory(inMemory)
{
}

WarrantyStore::~WarrantyStore()
{
    {
        // The handle lives in its own scope so no QSqlDatabase copy is alive when removeDatabase
        // runs; Qt warns about and invalidates connections still in use.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString WarrantyStore::defaultDirectory()
{
    // Empty when Qt cannot determine the location; openOnDisk then fails with noDataDirectory.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

StoreOpening WarrantyStore::open(StoreConfiguration configuration, const QString &directory)
{
    switch (configuration) {
    case StoreConfiguration::cloudSynchronised:
        // Cloud synchronisation always yields a failure here, never a store.
        return {nullptr, StoreFailure(StoreFailure::Reason::noCloudSynchronisation, QString()).description()};
    case StoreConfiguration::local:
        return openOnDisk(directory);
    case StoreConfiguration::inMemory:
        return openInMemory();
    }
    // Reached only for a value outside the three enumerators.
    return {nullptr, StoreFailure(StoreFailure::Reason::other, QString()).description()};
}

StoreOpening WarrantyStore::openOnDisk(const QString &directory, std::chrono::milliseconds lockWait)
{
    if (directory.isEmpty())
        return {nullptr, StoreFailure(StoreFailure::Reason::noDataDirectory, QString()).description()};
    if (auto failure = prepareDirectory(directory))
        return {nullptr, failure->description()};
    const QString path = QDir(directory).filePath(QString::fromLatin1(kFileName));
    if (auto failure = prepareFile(path))
        return {nullptr, failure->description()};
    // The file name is passed to SQLite only after directory and file have passed their checks.
    return openConnection(path, false, lockWait);
}

StoreOpening WarrantyStore::openInMemory()
{
    // ":memory:" gives a database private to this connection that vanishes when it closes;
    // inMemory true skips the WAL and synchronous settings.
    return openConnection(QStringLiteral(":memory:"), true, kLockWait);
}

StoreOpening WarrantyStore::openConnection(const QString &databaseName, bool inMemory,
                                           std::chrono::milliseconds lockWait)
{
    // Owned from the start, so a failure below still removes the connection.
    std::unique_ptr<WarrantyStore> store(new WarrantyStore(nextConnectionName(), inMemory));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), store->m_connectionName);
        db.setDatabaseName(databaseName);
        // The timeout is in milliseconds: kLockWait gives QSQLITE_BUSY_TIMEOUT=5000, so a
        // statement waits up to five seconds for another connection's lock.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(lockWait.count()));
        if (!db.open())
            return {nullptr, StoreFailure::fromSql(db.lastError(), databaseName, StoreFailure::Reason::cannotOpen)
                                 .description()};
    }
    // Any early return drops store, whose destructor closes and removes the connection it
    // registered.
    if (auto failure = store->prepare())
        return {nullptr, failure->description()};
    return {std::move(store), QString()};
}

QString WarrantyStore::fileName() const
{
    // Empty for an in-memory store; the name serves as the place given in failure messages.
    return m_inMemory ? QString() : QSqlDatabase::database(m_connectionName, false).databaseName();
}

std::optional<StoreFailure> WarrantyStore::run(const QString &statement)
{
    // Executes one statement without bound values; used for transaction control.
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (!q.exec(statement))
        return StoreFailure::fromSql(q.lastError(), fileName());
    return std::nullopt;
}

std::optional<StoreFailure> WarrantyStore::prepare()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    const QString where = fileName();
    QSqlQuery q(db);
    auto failure = [&](const QSqlQuery &query) {
        return StoreFailure::fromSql(query.lastError(), where, StoreFailure::Reason::cannotOpen);
    };
    // Reads first: nothing is written to a file that turns out not to be our store.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return failure(q);
    // 0 means the file was never stamped by this code: new, or another program's database.
    const int version = q.value(0).toInt();
    const QString versionCause = QStringLiteral("user_version %1, %2").arg(version).arg(where);
    if (version > kSchemaVersion)
        return StoreFailure(StoreFailure::Reason::newerVersion, versionCause);
    // An unstamped file must have no schema objects to be taken as new; a stamped one must answer
    // the full listing query, with LIMIT 0 so no row is read, or it counts as damaged.
    if (version == 0) {
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
            return failure(q);
        if (q.value(0).toInt() != 0)
            return StoreFailure(StoreFailure::Reason::foreignFile, versionCause);
    } else if (!q.exec(QString::fromLatin1(kSelectAll) + QStringLiteral(" LIMIT 0"))) {
        return StoreFailure::fromSql(q.lastError(), where, StoreFailure::Reason::damaged);
    }
    if (!m_inMemory && (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next()))
        return failure(q);
    // With WAL, NORMAL makes a commit durable once written to the log file: it survives the
    // process being killed, and the store stays intact after a power cut; only FULL's extra
    // flush per commit, which costs several milliseconds on every save, is left out.
    if (!m_inMemory && !q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return failure(q);
    // The table and the version stamp are written in one transaction, so a failure leaves version
    // 0 and an empty file, and the next opening creates them again.
    if (version == 0) {
        if (auto failed = run(QStringLiteral("BEGIN IMMEDIATE")))
            return failed;
        if (!q.exec(QString::fromLatin1(kCreateTable)) ||
            !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion))) {
            const StoreFailure failed = failure(q);
            (void)run(QStringLiteral("ROLLBACK"));
            return failed;
        }
        // A failed COMMIT may leave the transaction open, hence the ROLLBACK, whose own result is
        // ignored.
        if (auto failed = run(QStringLiteral("COMMIT"))) {
            (void)run(QStringLiteral("ROLLBACK"));
            return failed;
        }
    }
    return std::nullopt;
}

bool WarrantyStore::reopen()
{
    // Closing would discard an in-memory database entirely, so it is left open and counted as
    // reopened.
    if (m_inMemory)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    db.close();
    return db.open();
}

QList<StoredWarranty> WarrantyStore::fetchAll(std::optional<StoreFailure> *failure) const
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    // Forward-only keeps QSqlQuery from caching rows already read.
    q.setForwardOnly(true);
    QList<StoredWarranty> rows;
    // An empty list with failure unset means an empty table; with failure set it means the read
    // failed.
    if (!q.exec(QString::fromLatin1(kSelectAll))) {
        if (failure)
            *failure = StoreFailure::fromSql(q.lastError(), fileName());
        return rows;
    }
    while (q.next())
        rows.append(readRow(q));
    // A damaged page shows only when the scan reaches it: half a list is no list.
    if (q.lastError().isValid()) {
        if (failure)
            *failure = StoreFailure::fromSql(q.lastError(), fileName());
        return {};
    }
    return rows;
}

std::optional<StoredAttachments> WarrantyStore::fetchAttachments(const QString &id,
                                                                 std::optional<StoreFailure> *failure) const
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    // The blobs are read for one row only; no row for id gives missingRecord, while an SQL error
    // takes precedence over that reason.
    q.prepare(QStringLiteral("SELECT receiptImageData, productImageData FROM warranty WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next()) {
        if (failure)
            *failure = q.lastError().isValid() ? StoreFailure::fromSql(q.lastError(), fileName())
                                               : StoreFailure(StoreFailure::Reason::missingRecord, id);
        return std::nullopt;
    }
    // NULL becomes nullopt and an empty blob a present empty array, mirroring optionalBytes.
    return StoredAttachments{readOptionalBytes(q.value(0)), readOptionalBytes(q.value(1))};
}

std::optional<StoreFailure> WarrantyStore::apply(const QList<StoreChange> &changes)
{
    // IMMEDIATE takes the write lock first, so a writer of another program is waited for (up to
    // the lock wait) before anything is read, never met halfway through the transaction.
    if (auto failure = run(QStringLiteral("BEGIN IMMEDIATE")))
        return failure;
    // An empty list still begins and commits a transaction, changing nothing.
    for (const StoreChange &change : changes) {
        if (auto failure = applyOne(change)) {
            (void)run(QStringLiteral("ROLLBACK"));
            return failure;
        }
    }
    // A failed COMMIT may leave the transaction open, hence the ROLLBACK, whose own result is
    // ignored.
    if (auto failure = run(QStringLiteral("COMMIT"))) {
        (void)run(QStringLiteral("ROLLBACK"));
        return failure;
    }
    return std::nullopt;
}

std::optional<StoreFailure> WarrantyStore::applyOne(const StoreChange &change)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    switch (change.kind) {
    case StoreChange::Kind::insert:
        q.prepare(QString::fromLatin1(kInsert));
        bindFields(q, change.record);
        // For an insert, an unset outer optional and an inner none both store NULL.
        q.addBindValue(optionalBytes(change.receiptImageData.value_or(std::nullopt)));
        q.addBindValue(optionalBytes(change.productImageData.value_or(std::nullopt)));
        break;
    case StoreChange::Kind::update:
        q.prepare(updateStatement(change));
        bindFields(q, change.record);
        if (change.receiptImageData)
            q.addBindValue(optionalBytes(*change.receiptImageData));
        if (change.productImageData)
            q.addBindValue(optionalBytes(*change.productImageData));
        break;
    case StoreChange::Kind::remove:
        q.prepare(QStringLiteral("DELETE FROM warranty WHERE id = ?"));
        break;
    }
    // Bound last for every kind: after the attachments for insert and update, alone for remove.
    q.addBindValue(change.record.id);
    if (!q.exec())
        return StoreFailure::fromSql(q.lastError(), fileName());
    // An update of an unknown id affects no row and fails, so apply rolls back the whole batch; a
    // remove of an unknown id succeeds quietly.
    if (change.kind == StoreChange::Kind::update && q.numRowsAffected() == 0)
        return StoreFailure(StoreFailure::Reason::missingRecord, change.record.id);
    return std::nullopt;
}

} // namespace kestrova
