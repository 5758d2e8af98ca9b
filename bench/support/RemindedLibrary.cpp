/*
 * Builds the reminder-writing setup over a stored library and judges from the outside when a write
 * has landed. The constructor opens a repository on the library's store, turns notifications on,
 * creates the coordinator and turns the event loop until the first rewrite has produced the
 * pending file. pendingFile reads that file's inode and modification time with stat, and
 * landedSince compares them with a snapshot taken before a change.
 */
#include "RemindedLibrary.h"

#include "EventLoopTime.h"

#include <sys/stat.h>

namespace kestrova::bench {

namespace {

QDBusConnection nowhere()
{
    // No notification server: what is measured is the writing of the reminders, not their display.
    return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/kestrova-bench"),
                                         QStringLiteral("bench-nowhere"));
}

} // namespace

WarrantyPtr RemindedLibrary::running(int i)
{
    // Purchases fall within the last 120 days of the real current time, set back one more second
    // per index: i = 130 gives 10 days and 130 seconds back. With 24 months of cover, every one
    // stays running whenever the benchmark runs.
    const QDateTime purchase = QDateTime::currentDateTime().addDays(-(i % 120)).addSecs(-i);
    const auto &categories = allWarrantyCategories();
    return Warranty::create({.name = QStringLiteral("Produit %1").arg(i),
                             .category = categories[i % categories.size()],
                             .purchaseDate = purchase,
                             .warrantyMonths = 24,
                             .store = QStringLiteral("Fnac"),
                             .price = 10.0 + i % 900,
                             .brand = QStringLiteral("Marque")});
}

const StoredLibrary &RemindedLibrary::of(int count)
{
    // The cache of StoredLibrary::of is keyed by count alone, so this maker decides the contents
    // only if no other maker asked first for the same count.
    return StoredLibrary::of(count, running);
}

RemindedLibrary::RemindedLibrary(const StoredLibrary &library)
    : repository(library.openRepository())
    , preferences(library.filePath(QStringLiteral("standard.conf")))
    , center(library.filePath(QStringLiteral("data")), nowhere())
    , publisher(widgetCenter, library.filePath(QStringLiteral("shared.conf")))
{
    // This is set before the coordinator is created, so the coordinator sees reminders already on
    // when it is made.
    preferences.setNotificationsEnabled(true);
    coordinator = std::make_unique<ReminderCoordinator>(*repository, preferences, center, publisher);
    // The first rewrite brings the pending file to the store's set.
    coordinator->warrantiesDidChange();
    // Both must hold: the coordinator is idle, and the pending file exists (a failed stat gives
    // inode 0). If turnUntil's 30-second deadline passes first, ready stays false.
    ready = turnUntil([this] { return coordinator->isIdle() && pendingFile().first != 0; });
}

RemindedLibrary::FileIdentity RemindedLibrary::pendingFile() const
{
    struct stat info {};
    // Any stat failure, such as the file not yet being written, gives {0, 0}.
    if (::stat(QFile::encodeName(center.store().filePath()).constData(), &info) != 0)
        return {0, 0};
    // The timestamp is in nanoseconds: 2 s and 5 ns give 2000000005. Paired with the inode, a
    // rename of a new file into place changes the pair even within the same second.
    return {info.st_ino, qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool RemindedLibrary::landedSince(const FileIdentity &before) const
{
    // The repository's write must be done, the coordinator idle, and the file's identity different
    // from the snapshot. All three are needed.
    return !repository->isWriting() && coordinator->isIdle() && pendingFile() != before;
}

} // namespace kestrova::bench
