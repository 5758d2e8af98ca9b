#include "core/WarrantyStore.h"

#include "platform/DataDirectory.h"
#include "platform/Diagnostics.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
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

// Every column but the attachments, by name, with how a record's value is written to it and
// read back from it. Statements are built from these names alone, never from values.
struct Column {
    const char *name;
    QVariant (*write)(const StoredWarranty &);
    void (*read)(StoredWarranty &, const QVariant &);
};

QVariant text(const QString &value);
QVariant optionalText(const std::optional<QString> &value);
std::optional<QString> readOptionalText(const QVariant &value);
QVariant date(const QDateTime &value);
QDateTime readDate(const QVariant &value);

const Column kColumns[] = {
    {"id", [](const StoredWarranty &r) -> QVariant { return r.id; },
     [](StoredWarranty &r, const QVariant &v) { r.id = v.toString(); }},
    {"name", [](const StoredWarranty &r) { return text(r.fields.name); },
     [](StoredWarranty &r, const QVariant &v) { r.fields.name = v.toString(); }},
    // A category this version does not know must not make the record unreadable.
    {"category", [](const StoredWarranty &r) { return text(rawValue(r.fields.category)); },
     [](StoredWarranty &r, const QVariant &v) {
         r.fields.category = warrantyCategoryFromRawValue(v.toString()).value_or(WarrantyCategory::other);
     }},
    {"purchaseDate", [](const StoredWarranty &r) { return date(r.fields.purchaseDate); },
     [](StoredWarranty &r, const QVariant &v) { r.fields.purchaseDate = readDate(v); }},
    {"warrantyMonths", [](const StoredWarranty &r) -> QVariant { return r.fields.warrantyMonths; },
     [](StoredWarranty &r, const QVariant &v) { r.fields.warrantyMonths = v.toInt(); }},
    {"store", [](const StoredWarranty &r) { return text(r.fields.store); },
     [](StoredWarranty &r, const QVariant &v) { r.fields.store = v.toString(); }},
    // SQLite keeps no NaN: a price that is not a number is stored as NULL and read back as NaN.
    {"price",
     [](const StoredWarranty &r) {
         return std::isnan(r.fields.price) ? QVariant(QMetaType::fromType<double>())
                                           : QVariant(r.fields.price);
     },
     [](StoredWarranty &r, const QVariant &v) { r.fields.price = v.isNull() ? std::nan("") : v.toDouble(); }},
    {"notes", [](const StoredWarranty &r) { return text(r.fields.notes); },
     [](StoredWarranty &r, const QVariant &v) { r.fields.notes = v.toString(); }},
    {"brand", [](const StoredWarranty &r) { return optionalText(r.fields.brand); },
     [](StoredWarranty &r, const QVariant &v) { r.fields.brand = readOptionalText(v); }},
    {"productReference", [](const StoredWarranty &r) { return optionalText(r.fields.productReference); },
     [](StoredWarranty &r, const QVariant &v) { r.fields.productReference = readOptionalText(v); }},
    {"createdAt", [](const StoredWarranty &r) { return date(r.createdAt); },
     [](StoredWarranty &r, const QVariant &v) { r.createdAt = readDate(v); }},
    {"updatedAt", [](const StoredWarranty &r) { return date(r.updatedAt); },
     [](StoredWarranty &r, const QVariant &v) { r.updatedAt = readDate(v); }},
    {"customCategoryName", [](const StoredWarranty &r) { return optionalText(r.fields.customCategoryName); },
     [](StoredWarranty &r, const QVariant &v) { r.fields.customCategoryName = readOptionalText(v); }},
};

const QLatin1StringView kReceipt("receiptImageData");
const QLatin1StringView kProduct("productImageData");

QStringList columnNames()
{
    QStringList names;
    for (const Column &column : kColumns)
        names << QLatin1StringView(column.name);
    return names;
}

// length() of a blob is read from the record header, without loading the bytes.
QString selectAllStatement()
{
    return QStringLiteral("SELECT %1, length(%2) AS %2, length(%3) AS %3 FROM warranty "
                          "ORDER BY purchaseDate DESC, rowid DESC")
        .arg(columnNames().join(QStringLiteral(", ")), kReceipt, kProduct);
}

QString placeholder(const QString &column)
{
    return QLatin1Char(':') + column;
}

QString insertStatement()
{
    QStringList names = columnNames();
    names << kReceipt << kProduct;
    QStringList values;
    for (const QString &name : std::as_const(names))
        values << placeholder(name);
    return QStringLiteral("INSERT INTO warranty (%1) VALUES (%2)")
        .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("kestrova-store-%1").arg(counter.fetchAndAddRelaxed(1));
}

QVariant text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

QVariant optionalText(const std::optional<QString> &value)
{
    return value ? text(*value) : QVariant(QMetaType::fromType<QString>());
}

QVariant optionalBytes(const std::optional<QByteArray> &value)
{
    if (!value)
        return QVariant(QMetaType::fromType<QByteArray>());
    // An empty attachment stays present rather than reading back as none.
    return value->isNull() ? QByteArray("") : *value;
}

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

QVariant date(const QDateTime &value)
{
    return value.toMSecsSinceEpoch();
}

QDateTime readDate(const QVariant &value)
{
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

void bindFields(QSqlQuery &query, const StoredWarranty &record)
{
    for (const Column &column : kColumns)
        query.bindValue(placeholder(QLatin1StringView(column.name)), column.write(record));
}

// The statement text depends only on which columns are written, never on their values.
QString updateStatement(const StoreChange &change)
{
    QStringList assignments;
    QStringList written = columnNames();
    written.removeOne(QStringLiteral("id"));
    if (change.receiptImageData)
        written << kReceipt;
    if (change.productImageData)
        written << kProduct;
    for (const QString &name : std::as_const(written))
        assignments << name + QStringLiteral(" = ") + placeholder(name);
    return QStringLiteral("UPDATE warranty SET %1 WHERE id = :id")
        .arg(assignments.join(QStringLiteral(", ")));
}

// Where each column of a listing stands, looked up by name once per query.
struct RowReader {
    explicit RowReader(const QSqlRecord &record)
    {
        for (const Column &column : kColumns)
            indexes.append(record.indexOf(QLatin1StringView(column.name)));
        receipt = record.indexOf(kReceipt);
        product = record.indexOf(kProduct);
    }

    StoredWarranty read(const QSqlQuery &q) const
    {
        StoredWarranty r;
        for (qsizetype i = 0; i < indexes.size(); ++i)
            kColumns[i].read(r, q.value(indexes[i]));
        r.hasReceiptImage = !q.value(receipt).isNull();
        r.hasProductImage = !q.value(product).isNull();
        return r;
    }

    QList<int> indexes;
    int receipt = -1;
    int product = -1;
};

StoreResult<> prepareDirectory(const QString &directory)
{
    const QFileInfo info(directory);
    if (!info.exists()) {
        if (!QDir().mkpath(directory))
            return StoreFailure::fromSystem(errno, directory, StoreFailure::Reason::cannotOpen);
        // Only a directory made here is narrowed to its owner; an existing one is left as found.
        ::chmod(QFile::encodeName(directory).constData(), S_IRWXU);
    } else if (!info.isDir()) {
        return StoreFailure(StoreFailure::Reason::notADirectory, directory);
    }
    if (::access(QFile::encodeName(directory).constData(), R_OK | W_OK | X_OK) != 0)
        return StoreFailure::fromSystem(errno, directory, StoreFailure::Reason::cannotOpen);
    return {};
}

StoreResult<> prepareFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        if (!info.isFile())
            return StoreFailure(StoreFailure::Reason::notAFile, path);
        if (::access(native.constData(), R_OK | W_OK) != 0)
            return StoreFailure::fromSystem(errno, path, StoreFailure::Reason::cannotOpen);
        return {};
    }
    // Created here so that it (and the journal files SQLite derives from it) is private.
    const int fd = ::open(native.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return StoreFailure::fromSystem(errno, path, StoreFailure::Reason::cannotOpen);
    ::close(fd);
    return {};
}

StoreResult<StoredAttachments> readAttachments(const QSqlDatabase &db, const QString &id,
                                               const QString &file);
StoreResult<QList<StoredWarranty>> readRows(const QSqlDatabase &db, const QString &file);
// Runs `read` over a connection opened for it alone, for a job on another thread.
template <typename Value>
StoreResult<Value> onConnectionOfItsOwn(const QString &path,
                                        const std::function<StoreResult<Value>(const QSqlDatabase &)> &read);

// SQLite's answer when the write-ahead log's shared memory cannot be had: a file-system layer
// without any cannot open the log (SQLITE_CANTOPEN), one that fails to map it says so
// (SQLITE_IOERR_SHMMAP).
bool lacksSharedMemory(const QSqlError &error)
{
    constexpr int kCantOpen = 14;
    constexpr int kSharedMemoryMap = 5386;
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    return isNumber && ((code & 0xFF) == kCantOpen || code == kSharedMemoryMap);
}

} // namespace

WarrantyStore::WarrantyStore(QString connectionName, QString databaseName, bool inMemory,
                             std::chrono::milliseconds lockWait)
    : m_connectionName(std::move(connectionName))
    , m_fileName(inMemory ? QString() : std::move(databaseName))
    , m_inMemory(inMemory)
    , m_lockWait(lockWait)
    , m_thread(std::make_unique<SerialThread>(QStringLiteral("Store")))
{
}

WarrantyStore::~WarrantyStore()
{
    // After every write asked for: what a window was told is being saved still lands.
    onStoreThread<bool>([this] {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
        return true;
    });
}

Result<std::unique_ptr<WarrantyStore>> describedOpening(StoreOpening opening)
{
    if (!opening)
        return Failure{opening.error().description()};
    return std::move(*opening);
}

QString WarrantyStore::defaultDirectory()
{
    return dataDirectory();
}

StoreOpening WarrantyStore::open(StoreConfiguration configuration, const QString &directory)
{
    switch (configuration) {
    case StoreConfiguration::cloudSynchronised:
        return StoreFailure(StoreFailure::Reason::noCloudSynchronisation, QString());
    case StoreConfiguration::local:
        return openOnDisk(directory);
    case StoreConfiguration::inMemory:
        return openInMemory();
    }
    return StoreFailure(StoreFailure::Reason::other, QString());
}

StoreOpening WarrantyStore::openOnDisk(const QString &directory, std::chrono::milliseconds lockWait,
                                       const QString &fileSystemLayer)
{
    if (directory.isEmpty())
        return StoreFailure(StoreFailure::Reason::noDataDirectory, QString());
    if (auto prepared = prepareDirectory(directory); !prepared)
        return prepared.error();
    const QString path = QDir(directory).filePath(QString::fromLatin1(kFileName));
    if (auto prepared = prepareFile(path); !prepared)
        return prepared.error();
    return openConnection(path, false, lockWait, fileSystemLayer);
}

StoreOpening WarrantyStore::openInMemory()
{
    return openConnection(QStringLiteral(":memory:"), true, kLockWait);
}

StoreOpening WarrantyStore::openConnection(const QString &databaseName, bool inMemory,
                                           std::chrono::milliseconds lockWait, const QString &fileSystemLayer)
{
    // Owned from the start, so a failure below still removes the connection.
    std::unique_ptr<WarrantyStore> store(
        new WarrantyStore(nextConnectionName(), databaseName, inMemory, lockWait));
    WarrantyStore *opened = store.get();
    if (auto prepared = opened->onStoreThread<StoreResult<>>([&]() -> StoreResult<> {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), opened->m_connectionName);
            QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(lockWait.count());
            if (fileSystemLayer.isEmpty()) {
                db.setDatabaseName(databaseName);
            } else {
                QUrl uri = QUrl::fromLocalFile(databaseName);
                uri.setQuery(QStringLiteral("vfs=") + fileSystemLayer);
                db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
                options += QStringLiteral(";QSQLITE_OPEN_URI");
            }
            db.setConnectOptions(options);
            if (!db.open())
                return StoreFailure::fromSql(db.lastError(), databaseName, StoreFailure::Reason::cannotOpen);
            return opened->prepare();
        });
        !prepared)
        return prepared.error();
    return StoreOpening(std::move(store));
}

QString WarrantyStore::fileName() const
{
    return m_fileName;
}

StoreResult<> WarrantyStore::run(const QString &statement)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (!q.exec(statement))
        return StoreFailure::fromSql(q.lastError(), fileName());
    return {};
}

StoreResult<> WarrantyStore::prepare()
{
    const QString where = fileName();
    // Reads first: nothing is written to a file that turns out not to be our store.
    Result<int, QSqlError> read = readVersion();
    if (!read && !m_inMemory && lacksSharedMemory(read.error()))
        read = readWithoutSharedMemory(read.error());
    if (!read)
        return StoreFailure::fromSql(read.error(), where, StoreFailure::Reason::cannotOpen);
    const int version = *read;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    auto failure = [&](const QSqlQuery &query) {
        return StoreFailure::fromSql(query.lastError(), where, StoreFailure::Reason::cannotOpen);
    };
    const QString versionCause = QStringLiteral("user_version %1, %2").arg(version).arg(where);
    if (version > kSchemaVersion)
        return StoreFailure(StoreFailure::Reason::newerVersion, versionCause);
    if (version == 0) {
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
            return failure(q);
        if (q.value(0).toInt() != 0)
            return StoreFailure(StoreFailure::Reason::foreignFile, versionCause);
    } else if (!q.exec(selectAllStatement() + QStringLiteral(" LIMIT 0"))) {
        return StoreFailure::fromSql(q.lastError(), where, StoreFailure::Reason::damaged);
    }
    // A statement left open would count as a reader, and the journal cannot change under one.
    q.finish();
    if (!m_inMemory) {
        if (auto journal = chooseJournal(); !journal)
            return journal;
    }
    q = QSqlQuery(QSqlDatabase::database(m_connectionName, false));
    // With WAL, NORMAL makes a commit durable once written to the log file: it survives the
    // process being killed, and the store stays intact after a power cut; only FULL's extra
    // flush per commit, which costs several milliseconds on every save, is left out. The
    // rollback journal needs FULL for the same promise.
    if (!m_inMemory && !q.exec(m_journalRefusal ? QStringLiteral("PRAGMA synchronous=FULL")
                                                : QStringLiteral("PRAGMA synchronous=NORMAL")))
        return failure(q);
    if (version == 0) {
        if (auto begun = run(QStringLiteral("BEGIN IMMEDIATE")); !begun)
            return begun;
        if (!q.exec(QString::fromLatin1(kCreateTable)) ||
            !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion))) {
            const StoreFailure failed = failure(q);
            // The failure to report is the one above, not that of undoing it.
            std::ignore = run(QStringLiteral("ROLLBACK"));
            return failed;
        }
        if (auto committed = run(QStringLiteral("COMMIT")); !committed) {
            std::ignore = run(QStringLiteral("ROLLBACK"));
            return committed;
        }
    }
    return {};
}

Result<int, QSqlError> WarrantyStore::readVersion()
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return q.lastError();
    return q.value(0).toInt();
}

Result<int, QSqlError> WarrantyStore::readWithoutSharedMemory(const QSqlError &refused)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    db.close();
    if (!db.open())
        return refused;
    // With the file locked to this connection alone, SQLite keeps the log's index in the
    // process's memory instead of a shared file; the log can then be read, and left.
    if (QSqlQuery q(db); !q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")))
        return refused;
    Result<int, QSqlError> read = readVersion();
    if (!read)
        return refused;
    m_journalRefusal = StoreFailure::sqlCause(refused, fileName());
    return read;
}

StoreResult<> WarrantyStore::chooseJournal()
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    auto failure = [&] {
        return StoreFailure::fromSql(q.lastError(), fileName(), StoreFailure::Reason::cannotOpen);
    };
    if (!m_journalRefusal) {
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next())
            return failure();
        const QString mode = q.value(0).toString();
        if (mode.compare(QLatin1StringView("wal"), Qt::CaseInsensitive) != 0) {
            m_journalRefusal = QStringLiteral("journal_mode %1, %2").arg(mode, fileName());
        } else if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
            // Some file systems take the log and fail at its first read, which maps its shared memory.
            if (!lacksSharedMemory(q.lastError()))
                return failure();
            if (Result<int, QSqlError> read = readWithoutSharedMemory(q.lastError()); !read)
                return StoreFailure::fromSql(read.error(), fileName(), StoreFailure::Reason::cannotOpen);
        }
    }
    if (!m_journalRefusal)
        return {};
    // The store still works, but every reader then stops the writer, and the other way round.
    warning(QStringLiteral("The store keeps its rollback journal instead of a write-ahead log (%1): reading "
                           "and writing it wait for each other")
                .arg(*m_journalRefusal));
    q = QSqlQuery(QSqlDatabase::database(m_connectionName, false));
    // Leaving the log moves what it still holds into the file itself; the other connections and the
    // next start then find a store they can read without shared memory.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) || !q.next())
        return failure();
    // The exclusive lock is let go at the next use of the file, which is made here: until then the
    // window's own reads, on connections of their own, would wait for it.
    if (!q.exec(QStringLiteral("PRAGMA locking_mode=NORMAL")) ||
        !q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
        return failure();
    q.finish();
    return {};
}

StoreResult<> WarrantyStore::reopen()
{
    if (m_inMemory)
        return {};
    return onStoreThread<StoreResult<>>([this]() -> StoreResult<> {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
        if (!db.open())
            return StoreFailure::fromSql(db.lastError(), fileName(), StoreFailure::Reason::cannotOpen);
        return {};
    });
}

StoreResult<QList<StoredWarranty>> WarrantyStore::fetchAll() const
{
    return onStoreThread<StoreResult<QList<StoredWarranty>>>(
        [this] { return readRows(QSqlDatabase::database(m_connectionName, false), fileName()); });
}

StoreResult<StoredAttachments> WarrantyStore::fetchAttachments(const QString &id) const
{
    return onStoreThread<StoreResult<StoredAttachments>>([this, &id] {
        return readAttachments(QSqlDatabase::database(m_connectionName, false), id, fileName());
    });
}

std::optional<WarrantyStore::AttachmentRead> WarrantyStore::attachmentReader(const QString &id) const
{
    if (m_inMemory)
        return std::nullopt;
    const QString path = fileName();
    return [path, id] {
        return onConnectionOfItsOwn<StoredAttachments>(
            path, [&](const QSqlDatabase &db) { return readAttachments(db, id, path); });
    };
}

std::optional<WarrantyStore::RowsRead> WarrantyStore::rowsReader() const
{
    if (m_inMemory)
        return std::nullopt;
    const QString path = fileName();
    return [path] {
        return onConnectionOfItsOwn<QList<StoredWarranty>>(
            path, [&](const QSqlDatabase &db) { return readRows(db, path); });
    };
}

namespace {

template <typename Value>
StoreResult<Value> onConnectionOfItsOwn(const QString &path,
                                        const std::function<StoreResult<Value>(const QSqlDatabase &)> &read)
{
    const QString connection = nextConnectionName();
    std::optional<StoreResult<Value>> result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(WarrantyStore::kLockWait.count()));
        if (db.open())
            result = read(db);
        else
            result = StoreFailure::fromSql(db.lastError(), path, StoreFailure::Reason::cannotOpen);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return std::move(*result);
}

StoreResult<QList<StoredWarranty>> readRows(const QSqlDatabase &db, const QString &file)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(selectAllStatement()))
        return StoreFailure::fromSql(q.lastError(), file);
    const RowReader reader(q.record());
    QList<StoredWarranty> rows;
    while (q.next())
        rows.append(reader.read(q));
    // A damaged page shows only when the scan reaches it: half a list is no list.
    if (q.lastError().isValid())
        return StoreFailure::fromSql(q.lastError(), file);
    return rows;
}

StoreResult<StoredAttachments> readAttachments(const QSqlDatabase &db, const QString &id, const QString &file)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, %2 FROM warranty WHERE id = :id").arg(kReceipt, kProduct));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next()) {
        if (q.lastError().isValid())
            return StoreFailure::fromSql(q.lastError(), file);
        return StoreFailure(StoreFailure::Reason::missingRecord, id);
    }
    return StoredAttachments{readOptionalBytes(q.value(kReceipt)), readOptionalBytes(q.value(kProduct))};
}

} // namespace

StoreResult<> WarrantyStore::apply(const QList<StoreChange> &changes)
{
    return onStoreThread<StoreResult<>>([&] { return applyAll(changes); });
}

StoreResult<> WarrantyStore::applyAll(const QList<StoreChange> &changes)
{
    if (auto begun = beginWriting(); !begun)
        return begun;
    for (const StoreChange &change : changes) {
        if (auto applied = applyOne(change); !applied) {
            // The failure to report is the change's, not that of undoing it.
            std::ignore = run(QStringLiteral("ROLLBACK"));
            return applied;
        }
    }
    if (auto committed = run(QStringLiteral("COMMIT")); !committed) {
        std::ignore = run(QStringLiteral("ROLLBACK"));
        return committed;
    }
    return {};
}

StoreResult<> WarrantyStore::beginWriting()
{
    if (m_abandoned.load())
        return StoreFailure(StoreFailure::Reason::busy, fileName());
    const qint64 lockWait = m_lockWait.count();
    // Another program's lock is waited for in short turns, so that a write held at a quit can wait
    // longer, and an abandoned one stops waiting, within a turn.
    constexpr qint64 kTurn = 100;
    if (auto turns = setBusyTimeout(std::min(lockWait, kTurn)); !turns)
        return turns;
    const QDeadlineTimer deadline(lockWait);
    StoreResult<> begun;
    do {
        // IMMEDIATE takes the write lock first, so a writer of another program is waited for
        // before anything is read, never met halfway through the transaction.
        begun = run(QStringLiteral("BEGIN IMMEDIATE"));
    } while (!begun && begun.error().reason() == StoreFailure::Reason::busy && !m_abandoned.load() &&
             (m_holdWrites.load() || !deadline.hasExpired()));
    // A commit under the rollback journal waits for readers with the whole wait.
    if (auto restored = setBusyTimeout(lockWait); !restored) {
        if (begun)
            std::ignore = run(QStringLiteral("ROLLBACK"));
        return restored;
    }
    return begun;
}

StoreResult<> WarrantyStore::setBusyTimeout(qint64 milliseconds)
{
    return run(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
}

StoreResult<> WarrantyStore::applyOne(const StoreChange &change)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    switch (change.kind) {
    case StoreChange::Kind::insert:
        q.prepare(insertStatement());
        bindFields(q, change.record);
        q.bindValue(placeholder(kReceipt), optionalBytes(change.receiptImageData.value_or(std::nullopt)));
        q.bindValue(placeholder(kProduct), optionalBytes(change.productImageData.value_or(std::nullopt)));
        break;
    case StoreChange::Kind::update:
        q.prepare(updateStatement(change));
        bindFields(q, change.record);
        if (change.receiptImageData)
            q.bindValue(placeholder(kReceipt), optionalBytes(*change.receiptImageData));
        if (change.productImageData)
            q.bindValue(placeholder(kProduct), optionalBytes(*change.productImageData));
        break;
    case StoreChange::Kind::remove:
        q.prepare(QStringLiteral("DELETE FROM warranty WHERE id = :id"));
        q.bindValue(QStringLiteral(":id"), change.record.id);
        break;
    }
    if (!q.exec())
        return StoreFailure::fromSql(q.lastError(), fileName());
    if (change.kind == StoreChange::Kind::update && q.numRowsAffected() == 0)
        return StoreFailure(StoreFailure::Reason::missingRecord, change.record.id);
    return {};
}

} // namespace kestrova
