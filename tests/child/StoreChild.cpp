// kestrova_store_child COMMAND DIRECTORY [SET-UP...]
//   open              opens the store in DIRECTORY and prints its failure, nothing when it opens
//   save-on-full-disk opens it, fills the disk, saves one large row and prints why it was refused
//   save-then-wait NAME PURCHASE PHOTO-BYTES
//                     saves one warranty, prints S (or E when the save failed) and waits to be killed
//   queue-saves COUNT PHOTO-BYTES
//                     queues COUNT saves of one warranty each, "Produit 0" onwards, on the store's
//                     thread, prints the number of each as its save is confirmed, one a line (E and
//                     the number when refused), and waits to be killed
//   hold-lock MILLISECONDS
//                     takes the store file's write lock from a connection of its own, as another
//                     program would, prints L, holds it that long, prints R and lets it go
//   write-file        writes 2 KiB as a file the person saved, DIRECTORY/receipt.jpg, and prints the
//                     refusal (nothing when written), a line feed and what the file then holds:
//                     "absent", "kept" (the earlier 3 KiB), "whole" or its size
// Set-up, before the command: --as-nobody, --read-only-folder PATH (without write permission,
// as nobody when root), --small-disk (a 256 KiB file system over DIRECTORY in a mount namespace
// of its own, a user namespace too when not root), --read-only-disk (the same, mounted read-only),
// --existing (a 3 KiB receipt.jpg), --fill-disk, --file-size-limit BYTES.
// A failure prints its reason, a line feed and its cause. Exits 2 when the set-up fails.
#include "core/StoredWarranty.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "platform/files/UserFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kestrova;

namespace {

void writeText(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd >= 0) {
        [[maybe_unused]] const auto written = ::write(fd, text.constData(), size_t(text.size()));
        ::close(fd);
    }
}

bool asNobody()
{
    return ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

bool smallDiskAt(const QString &directory, unsigned long flags = 0)
{
    const QByteArray path = QFile::encodeName(directory);
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER) != 0)
            return false;
        writeText("/proc/self/setgroups", "deny");
        writeText("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1");
        writeText("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1");
    }
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", path.constData(), "tmpfs", flags, "size=256k,mode=0700") == 0;
}

bool readOnlyFolder(const QString &directory)
{
    if (::chmod(QFile::encodeName(directory).constData(), 0500) != 0)
        return false;
    return ::geteuid() != 0 || asNobody();
}

void fillDisk(const QString &directory)
{
    QFile filler(QDir(directory).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

StoredWarranty sampleRow()
{
    StoredWarranty row;
    row.id = QStringLiteral("00000000-0000-0000-0000-000000000001");
    row.fields.name = QStringLiteral("Lave-linge");
    row.fields.category = WarrantyCategory::appliance;
    row.fields.purchaseDate = row.createdAt = row.updatedAt =
        QDateTime(QDate(2025, 5, 1), QTime(12, 0), Qt::UTC);
    row.fields.notes = QString(16000, QLatin1Char('n'));
    return row;
}

QString carried(const StoreFailure &failure)
{
    return QString::number(int(failure.reason())) + QLatin1Char('\n') + failure.technicalCause();
}

void print(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

const QByteArray kEarlierReceipt(3 * 1024, 'o');

QString receiptPath(const QString &directory)
{
    return QDir(directory).filePath(QStringLiteral("receipt.jpg"));
}

bool writeEarlierReceipt(const QString &directory)
{
    QFile file(receiptPath(directory));
    return file.open(QIODevice::WriteOnly) && file.write(kEarlierReceipt) == kEarlierReceipt.size() &&
           file.flush();
}

bool limitFileSize(const QString &bytes)
{
    const rlimit limit{rlim_t(bytes.toULongLong()), rlim_t(bytes.toULongLong())};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

int writeFile(const QString &directory)
{
    const QByteArray bytes(2 * 1024, 'n');
    const Result<> written = UserFileWriter::write(receiptPath(directory), bytes);
    QFile file(receiptPath(directory));
    QString held = QStringLiteral("absent");
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray now = file.readAll();
        held = now == kEarlierReceipt ? QStringLiteral("kept")
               : now == bytes         ? QStringLiteral("whole")
                                      : QString::number(now.size());
    }
    print((written ? QString() : written.error().description.section(QLatin1Char('\n'), 0, 0)) +
          QLatin1Char('\n') + held);
    return 0;
}

int saveThenWait(const QString &directory, const QStringList &arguments)
{
    StoreOpening opening = WarrantyStore::openOnDisk(directory);
    if (!opening)
        return 1;
    WarrantyRepository repository(std::move(*opening));
    const WarrantyPtr warranty =
        Warranty::create({.name = arguments.value(0),
                          .purchaseDate = QDateTime::fromString(arguments.value(1), Qt::ISODateWithMs)});
    warranty->setProductImageData(QByteArray(arguments.value(2).toInt(), '\x7f'));
    repository.insert(warranty);
    print(repository.save() ? QStringLiteral("S") : QStringLiteral("E"));
    for (;;)
        ::pause();
}

int queueSaves(const QString &directory, const QStringList &arguments)
{
    StoreOpening opening = WarrantyStore::openOnDisk(directory);
    if (!opening)
        return 1;
    WarrantyRepository repository(std::move(*opening));
    const int count = arguments.value(0).toInt();
    const QByteArray photo(arguments.value(1).toInt(), '\x7f');
    for (int i = 0; i < count; ++i) {
        const WarrantyPtr warranty =
            Warranty::create({.name = QStringLiteral("Produit %1").arg(i),
                              .purchaseDate = QDateTime(QDate(2025, 5, 1), QTime(12, 0), Qt::UTC)});
        warranty->setProductImageData(photo);
        repository.insert(warranty);
        repository.saveInBackground(&repository, [i](const StoreResult<> &saved) {
            print((saved ? QString() : QStringLiteral("E")) + QString::number(i) + QLatin1Char('\n'));
        });
    }
    return QCoreApplication::exec();
}

int holdLock(const QString &directory, const QStringList &arguments)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QDir(directory).filePath(QString::fromLatin1(WarrantyStore::kFileName)));
    if (!db.open())
        return 1;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return 1;
    print(QStringLiteral("L"));
    QThread::msleep(arguments.value(0).toULong());
    print(QStringLiteral("R"));
    return query.exec(QStringLiteral("COMMIT")) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.value(0);
    const QString directory = arguments.value(1);
    arguments = arguments.mid(2);
    bool fill = false;
    while (!arguments.isEmpty() && arguments.first().startsWith(QStringLiteral("--"))) {
        const QString option = arguments.takeFirst();
        bool ready = true;
        if (option == QStringLiteral("--as-nobody"))
            ready = asNobody();
        else if (option == QStringLiteral("--read-only-folder"))
            ready = readOnlyFolder(arguments.isEmpty() ? QString() : arguments.takeFirst());
        else if (option == QStringLiteral("--small-disk"))
            ready = smallDiskAt(directory);
        else if (option == QStringLiteral("--read-only-disk"))
            ready = smallDiskAt(directory, MS_RDONLY);
        else if (option == QStringLiteral("--existing"))
            ready = writeEarlierReceipt(directory);
        else if (option == QStringLiteral("--file-size-limit"))
            ready = limitFileSize(arguments.isEmpty() ? QString() : arguments.takeFirst());
        else if (option == QStringLiteral("--fill-disk"))
            fill = true;
        else
            ready = false;
        if (!ready)
            return 2;
    }
    if (command == QStringLiteral("save-then-wait"))
        return saveThenWait(directory, arguments);
    if (command == QStringLiteral("queue-saves"))
        return queueSaves(directory, arguments);
    if (command == QStringLiteral("hold-lock"))
        return holdLock(directory, arguments);
    if (fill)
        fillDisk(directory);
    if (command == QStringLiteral("write-file"))
        return writeFile(directory);
    StoreOpening opening = WarrantyStore::openOnDisk(directory);
    if (command == QStringLiteral("open")) {
        print(opening ? QString() : carried(opening.error()));
        return 0;
    }
    if (command != QStringLiteral("save-on-full-disk"))
        return 1;
    if (!opening) {
        print(QString());
        return 0;
    }
    fillDisk(directory);
    const StoreResult<> applied =
        (*opening)->apply({StoreChange{StoreChange::Kind::insert, sampleRow(), std::nullopt, std::nullopt}});
    print(applied ? QString() : applied.error().notSavedMessage());
    return 0;
}
