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
#include <cstring>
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

const char *const kInsert =
    "INSERT INTO warranty (name, category, purchaseDate, warrantyMonths, store, price, notes, brand, "
    "productReference, createdAt, updatedAt, customCategoryName, receiptImageData, productImageData, id) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

const char *const kUpdateFields =
    "UPDATE warranty SET name = ?, category = ?, purchaseDate = ?, warrantyMonths = ?, store = ?, "
    "price = ?, notes = ?, brand = ?, productReference = ?, createdAt = ?, updatedAt = ?, "
    "customCategoryName = ?";

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("kestrova-store-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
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

QDateTime readDate(const QVariant &value)
{
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

void bindFields(QSqlQuery &query, const StoredWarranty &r)
{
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
    QString sql = QString::fromLatin1(kUpdateFields);
    if (change.receiptImageData)
        sql += QStringLiteral(", receiptImageData = ?");
    if (change.productImageData)
        sql += QStringLiteral(", productImageData = ?");
    return sql + QStringLiteral(" WHERE id = ?");
}

StoredWarranty readRow(const QSqlQuery &q)
{
    StoredWarranty r;
    r.id = q.value(0).toString();
    r.name = q.value(1).toString();
    r.category = q.value(2).toString();
    r.purchaseDate = readDate(q.value(3));
    r.warrantyMonths = q.value(4).toInt();
    r.store = q.value(5).toString();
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

std::optional<QString> prepareDirectory(const QString &directory)
{
    const QFileInfo info(directory);
    if (!info.exists()) {
        if (!QDir().mkpath(directory))
            return QStringLiteral("The data directory %1 cannot be created.").arg(directory);
        // Only a directory made here is narrowed to its owner; an existing one is left as found.
        ::chmod(QFile::encodeName(directory).constData(), S_IRWXU);
    } else if (!info.isDir()) {
        return QStringLiteral("The data directory %1 is not a directory.").arg(directory);
    }
    if (::access(QFile::encodeName(directory).constData(), R_OK | W_OK | X_OK) != 0)
        return QStringLiteral("The data directory %1 cannot be used: %2.").arg(directory, systemError(errno));
    return std::nullopt;
}

std::optional<QString> prepareFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        if (!info.isFile())
            return QStringLiteral("The store %1 is not a regular file.").arg(path);
        if (::access(native.constData(), R_OK | W_OK) != 0)
            return QStringLiteral("The store %1 cannot be opened: %2.").arg(path, systemError(errno));
        return std::nullopt;
    }
    // Created here so that it (and the journal files SQLite derives from it) is private.
    const int fd = ::open(native.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return QStringLiteral("The store %1 cannot be created: %2.").arg(path, systemError(errno));
    ::close(fd);
    return std::nullopt;
}

} // namespace

WarrantyStore::WarrantyStore(QString connectionName, bool inMemory)
    : m_connectionName(std::move(connectionName))
    , m_inMemory(inMemory)
{
}

WarrantyStore::~WarrantyStore()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString WarrantyStore::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

StoreOpening WarrantyStore::open(StoreConfiguration configuration, const QString &directory)
{
    switch (configuration) {
    case StoreConfiguration::cloudSynchronised:
        return {nullptr, QStringLiteral("Cloud synchronisation is not available on this system.")};
    case StoreConfiguration::local:
        return openOnDisk(directory);
    case StoreConfiguration::inMemory:
        return openInMemory();
    }
    return {nullptr, QStringLiteral("Unknown store configuration.")};
}

StoreOpening WarrantyStore::openOnDisk(const QString &directory)
{
    if (directory.isEmpty())
        return {nullptr, QStringLiteral("No data directory is available.")};
    if (auto error = prepareDirectory(directory))
        return {nullptr, *error};
    const QString path = QDir(directory).filePath(QString::fromLatin1(kFileName));
    if (auto error = prepareFile(path))
        return {nullptr, *error};
    return openConnection(path, false);
}

StoreOpening WarrantyStore::openInMemory()
{
    return openConnection(QStringLiteral(":memory:"), true);
}

StoreOpening WarrantyStore::openConnection(const QString &databaseName, bool inMemory)
{
    // Owned from the start, so a failure below still removes the connection.
    std::unique_ptr<WarrantyStore> store(new WarrantyStore(nextConnectionName(), inMemory));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), store->m_connectionName);
        db.setDatabaseName(databaseName);
        // Another process holding the file gets a moment to let go before opening gives up.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=250"));
        if (!db.open())
            return {nullptr, QStringLiteral("The store %1 cannot be opened: %2.")
                                 .arg(databaseName, db.lastError().databaseText())};
    }
    if (auto error = store->prepare())
        return {nullptr, *error};
    return {std::move(store), QString()};
}

std::optional<QString> WarrantyStore::prepare()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    const QString where = db.databaseName();
    QSqlQuery q(db);
    auto failure = [&](const QSqlQuery &query) {
        return QStringLiteral("The store %1 cannot be opened: %2.")
            .arg(where, query.lastError().databaseText());
    };
    // Reads first: nothing is written to a file that turns out not to be our store.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return failure(q);
    const int version = q.value(0).toInt();
    if (version > kSchemaVersion)
        return QStringLiteral("The store %1 was written by a newer version of Kestrova (schema version %2).")
            .arg(where)
            .arg(version);
    if (version == 0) {
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
            return failure(q);
        if (q.value(0).toInt() != 0)
            return QStringLiteral("The file %1 is not a Kestrova store.").arg(where);
    } else if (!q.exec(QString::fromLatin1(kSelectAll) + QStringLiteral(" LIMIT 0"))) {
        return QStringLiteral("The store %1 is damaged: %2.").arg(where, q.lastError().databaseText());
    }
    if (!m_inMemory && (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next()))
        return failure(q);
    // With WAL, NORMAL makes a commit durable once written to the log file: it survives the
    // process being killed, and the store stays intact after a power cut; only FULL's extra
    // flush per commit, which costs several milliseconds on every save, is left out.
    if (!m_inMemory && !q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return failure(q);
    if (version == 0) {
        if (!db.transaction())
            return failure(q);
        if (!q.exec(QString::fromLatin1(kCreateTable)) ||
            !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)) || !db.commit()) {
            const QString error = failure(q);
            db.rollback();
            return error;
        }
    }
    return std::nullopt;
}

bool WarrantyStore::reopen()
{
    if (m_inMemory)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    db.close();
    return db.open();
}

QList<StoredWarranty> WarrantyStore::fetchAll(QString *error) const
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    QList<StoredWarranty> rows;
    if (!q.exec(QString::fromLatin1(kSelectAll))) {
        if (error)
            *error = q.lastError().databaseText();
        return rows;
    }
    while (q.next())
        rows.append(readRow(q));
    // A damaged page shows only when the scan reaches it: half a list is no list.
    if (q.lastError().isValid()) {
        if (error)
            *error = q.lastError().databaseText();
        return {};
    }
    return rows;
}

std::optional<StoredAttachments> WarrantyStore::fetchAttachments(const QString &id, QString *error) const
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT receiptImageData, productImageData FROM warranty WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().isValid() ? q.lastError().databaseText()
                                             : QStringLiteral("The warranty %1 is not stored.").arg(id);
        return std::nullopt;
    }
    return StoredAttachments{readOptionalBytes(q.value(0)), readOptionalBytes(q.value(1))};
}

std::optional<QString> WarrantyStore::apply(const QList<StoreChange> &changes)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.transaction())
        return db.lastError().databaseText();
    for (const StoreChange &change : changes) {
        if (auto error = applyOne(change)) {
            db.rollback();
            return error;
        }
    }
    if (!db.commit()) {
        const QString error = db.lastError().databaseText();
        db.rollback();
        return error;
    }
    return std::nullopt;
}

std::optional<QString> WarrantyStore::applyOne(const StoreChange &change)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    switch (change.kind) {
    case StoreChange::Kind::insert:
        q.prepare(QString::fromLatin1(kInsert));
        bindFields(q, change.record);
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
    q.addBindValue(change.record.id);
    if (!q.exec())
        return q.lastError().databaseText();
    if (change.kind == StoreChange::Kind::update && q.numRowsAffected() == 0)
        return QStringLiteral("The warranty %1 is no longer stored.").arg(change.record.id);
    return std::nullopt;
}

} // namespace kestrova
