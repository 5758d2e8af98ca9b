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
//   write-summary     the same with a widget summary of over 2 KiB, DIRECTORY/summary.conf
//   write-preferences the same with a preference of 2 KiB, DIRECTORY/preferences.conf
// Set-up, before the command: --as-nobody, --read-only-folder PATH (without write permission,
// as nobody when root), --small-disk (a 256 KiB file system over DIRECTORY in a mount namespace
// of its own, a user namespace too when not root), --read-only-disk (the same, mounted read-only),
// --existing (3 KiB in the file the command writes), --closed-store (a store made in DIRECTORY and
// closed, as Kestrova leaves it when it quits), --fill-disk, --file-size-limit BYTES.
// A failure prints its reason, a line feed and its cause. Exits 2 when the set-up fails.
#include "core/StoredWarranty.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "core/WarrantyWidgetData.h"
#include "platform/Preferences.h"
#include "platform/files/UserFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <functional>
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

// 3 KiB that a settings file reads too.
const QByteArray kEarlierFile = "[General]\nearlier=" + QByteArray(3 * 1024 - 19, 'o') + '\n';

QString writtenPath(const QString &command, const QString &directory)
{
    const QString name = command == QStringLiteral("write-summary")       ? QStringLiteral("summary.conf")
                         : command == QStringLiteral("write-preferences") ? QStringLiteral("preferences.conf")
                                                                          : QStringLiteral("receipt.jpg");
    return QDir(directory).filePath(name);
}

bool writeEarlierFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(kEarlierFile) == kEarlierFile.size() && file.flush();
}

bool limitFileSize(const QString &bytes)
{
    const rlimit limit{rlim_t(bytes.toULongLong()), rlim_t(bytes.toULongLong())};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Long names, so that the summary is larger than the file-size limit the tests set.
WarrantyWidgetData largeSummary()
{
    WarrantyWidgetData summary{3, 3, 1, 0, 100, {}};
    for (const char *name : {"Téléviseur", "Lave-linge", "Aspirateur"})
        summary.nextExpiring.append({QString::fromUtf8(name) + QString(800, QLatin1Char('x')), 12,
                                     QStringLiteral("tv"), QStringLiteral("active")});
    return summary;
}

void printWritten(const Result<> &written, const QString &held)
{
    print((written ? QString() : written.error().description.section(QLatin1Char('\n'), 0, 0)) +
          QLatin1Char('\n') + held);
}

QString heldIn(const QString &path, const std::function<bool(const QByteArray &)> &whole)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("absent");
    const QByteArray now = file.readAll();
    return now == kEarlierFile ? QStringLiteral("kept")
           : whole(now)        ? QStringLiteral("whole")
                               : QString::number(now.size());
}

int writeFile(const QString &path)
{
    const QByteArray bytes(2 * 1024, 'n');
    const Result<> written = UserFileWriter::write(path, bytes);
    printWritten(written, heldIn(path, [&](const QByteArray &now) { return now == bytes; }));
    return 0;
}

int writeSummary(const QString &path)
{
    const WarrantyWidgetData summary = largeSummary();
    const Result<> written = summary.saveToAppGroup(path);
    printWritten(written, heldIn(path, [&](const QByteArray &) {
                     return WarrantyWidgetData::loadFromAppGroup(path) == summary;
                 }));
    return 0;
}

int writePreferences(const QString &path)
{
    const QString notes(2 * 1024, QLatin1Char('n'));
    Result<> written;
    {
        Preferences preferences(path);
        preferences.setValue(QStringLiteral("notes"), notes);
        written = preferences.sync();
    }
    // Read from the disk: another Preferences of this process would answer from QSettings' cache.
    printWritten(written, heldIn(path, [&](const QByteArray &now) {
                     return now.contains("\nnotes=" + notes.toUtf8() + '\n');
                 }));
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
            ready = writeEarlierFile(writtenPath(command, directory));
        else if (option == QStringLiteral("--closed-store"))
            ready = WarrantyStore::openOnDisk(directory).ok();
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
        return writeFile(writtenPath(command, directory));
    if (command == QStringLiteral("write-summary"))
        return writeSummary(writtenPath(command, directory));
    if (command == QStringLiteral("write-preferences"))
        return writePreferences(writtenPath(command, directory));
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
