/*
 * Tests a store that keeps pending notification requests as one per-user JSON file that several
 * processes read and rewrite. Adding replaces any request of the same identifier. Replacing swaps
 * in a whole new set in one write and keeps only the due requests it is told to keep. Delivering
 * hands due requests, oldest first, to a callback, removes each one shown, and skips any that
 * another deliverer still claims. Every test runs against a fixed clock in Paris time, and the
 * later ones plant odd files or limits to check what reading and writing do then.
 */
#include "ReminderRequests.h"

#include "platform/PendingReminderStore.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace kestrova;
using kestrova::test::identifiers;

namespace {

// Every test uses this zone and the instant below as "now", so whether a request counts as due
// never depends on the machine's clock.
const QTimeZone kParis("Europe/Paris");
// In March 2026 Paris is still on UTC+1, so this instant is 08:00Z, which the claim times in the
// lapsed-claim test are measured against. Requests on 9 March, or on 10 March at 09:00, are due;
// "third" in the oldest-first test proves the same minute counts.
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 0), kParis);

// The default time equals kNow's minute, so a request dated 10 March with no time given is due at
// kNow.
NotificationRequest at(const QString &id, QDate date, QTime time = QTime(9, 0))
{
    // Title and body are fixed single letters, so two requests differ only by what a test passes
    // in.
    return test::reminderRequest(id, date, time, QStringLiteral("t"), QStringLiteral("b"));
}

class ReminderFile : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    // Declared after m_dir, so the temporary folder exists before the store takes a path inside
    // it. The "data" folder itself is not created here; the first write creates it.
    PendingReminderStore m_store{m_dir.filePath(QStringLiteral("data"))};
};

TEST_F(ReminderFile, IsPrivateToTheUserAndRoundTrips)
{
    auto request = at(QStringLiteral("a"), QDate(2026, 4, 1), QTime(14, 37));
    // Whatever a product name may hold comes back as it went in.
    request.body =
        QString::fromUtf8("La garantie de votre «TV \"55\"» \\ 4K\n\tcâble\x01 expire dans 30 jours.");
    request.userInfo = {{QStringLiteral("warrantyId"), QStringLiteral("A")}};
    ASSERT_TRUE(test::succeeded(m_store.add(request)));

    // The user, group and other bits together: exactly 0600 and 0700.
    EXPECT_EQ(QFile::permissions(m_store.filePath()) & 0x0777, 0x0600);
    // Qt's permission flags use one hex digit per class, so 0x0600 is ReadUser plus WriteUser and
    // 0x0700 adds ExeUser.
    EXPECT_EQ(QFile::permissions(m_dir.filePath(QStringLiteral("data"))) & 0x0777, 0x0700);
    ASSERT_EQ(m_store.pending().size(), 1);
    // Equality covers every field, so any escaping lost on the way to disk or back fails here.
    EXPECT_EQ(m_store.pending().first(), request);
}

TEST_F(ReminderFile, SameIdentifierReplacesTheEarlierRequest)
{
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("a"), QDate(2026, 4, 1)))));
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("b"), QDate(2026, 4, 2)))));
    // Re-adding "a" moves it behind "b" instead of updating it where it stood, and the newer date
    // wins.
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("a"), QDate(2026, 5, 1)))));
    const auto pending = m_store.pending();
    EXPECT_EQ(identifiers(pending), (QStringList{"b", "a"}));
    EXPECT_EQ(pending.last().fireDate, QDate(2026, 5, 1));
}

TEST_F(ReminderFile, RemovingAllDropsDueRemindersNotShownYetToo)
{
    // One request is a minute past kNow and one falls on it, so removeAll is shown to drop due and
    // future requests alike.
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("future"), QDate(2026, 3, 10), QTime(9, 1)))));
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("due"), QDate(2026, 3, 10), QTime(9, 0)))));
    ASSERT_TRUE(test::succeeded(m_store.removeAll()));
    EXPECT_TRUE(m_store.pending().isEmpty());
}

TEST_F(ReminderFile, DeliversDueOnesOldestFirstAndStopsAtTheFirstFailure)
{
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("second"), QDate(2026, 3, 9)))));
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("first"), QDate(2026, 3, 1)))));
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("third"), QDate(2026, 3, 10)))));
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("later"), QDate(2026, 3, 11)))));
    QStringList shown;
    // Added as second, first, third, later. Sorted by fire date, first (1 March) and second (9
    // March) are shown. Third (10 March 09:00) is due, but its callback returns false, so delivery
    // stops. Later (11 March) is not due, so both of the last two stay in their order.
    const int delivered = m_store.deliverDue(kNow, kParis, [&](const NotificationRequest &r) {
        if (r.identifier == QStringLiteral("third"))
            return false;
        shown << r.identifier;
        return true;
    });
    EXPECT_EQ(delivered, 2);
    EXPECT_EQ(shown, (QStringList{"first", "second"}));
    EXPECT_EQ(identifiers(m_store.pending()), (QStringList{"third", "later"}));
}

TEST_F(ReminderFile, ReplacingLeavesWhatRemovingAllAndAddingEachWouldInOneWrite)
{
    const QList<NotificationRequest> before{at(QStringLiteral("due"), QDate(2026, 3, 9)),
                                            at(QStringLiteral("old"), QDate(2026, 4, 1)),
                                            at(QStringLiteral("both"), QDate(2026, 3, 1))};
    const QList<NotificationRequest> requests{
        at(QStringLiteral("both"), QDate(2026, 6, 1)), at(QStringLiteral("new"), QDate(2026, 5, 1)),
        at(QStringLiteral("twice"), QDate(2026, 5, 2)), at(QStringLiteral("twice"), QDate(2026, 5, 3))};
    // A second store in another folder builds the expected result one call at a time, for
    // comparison.
    PendingReminderStore oneByOne(m_dir.filePath(QStringLiteral("other")));
    for (const auto &r : before) {
        ASSERT_TRUE(test::succeeded(m_store.add(r)));
        ASSERT_TRUE(test::succeeded(oneByOne.add(r)));
    }
    ASSERT_TRUE(test::succeeded(oneByOne.removeAll()));
    for (const auto &r : requests)
        ASSERT_TRUE(test::succeeded(oneByOne.add(r)));

    // The empty set means no due request is kept, so "due" (9 March) goes along with "old". "both"
    // takes its new date, and of the two "twice" requests the later one remains, as with
    // successive adds.
    ASSERT_TRUE(test::succeeded(m_store.replace(requests, {}, kNow, kParis)));
    EXPECT_EQ(m_store.pending(), oneByOne.pending());
    EXPECT_EQ(identifiers(m_store.pending()), (QStringList{"both", "new", "twice"}));
}

// A due reminder not shown yet stays while its warranty is kept, and goes with it.
TEST_F(ReminderFile, ReplacingKeepsOnlyTheDueRemindersNamedAsKept)
{
    // "kept" and "deleted" fall on 9 March, so they are due; "future" is not due.
    for (const char *id : {"kept", "deleted", "future"})
        ASSERT_TRUE(test::succeeded(
            m_store.add(at(QString::fromLatin1(id),
                           QString::fromLatin1(id) == "future" ? QDate(2026, 4, 1) : QDate(2026, 3, 9)))));
    // Naming "future" as kept has no effect: it is not due and not among the new requests, so it
    // goes. Only "kept" survives next to "new".
    const QSet<QString> kept{QStringLiteral("kept"), QStringLiteral("future")};
    ASSERT_TRUE(
        test::succeeded(m_store.replace({at(QStringLiteral("new"), QDate(2026, 5, 1))}, kept, kNow, kParis)));
    EXPECT_EQ(identifiers(m_store.pending()), (QStringList{"kept", "new"}));
}

// Returns 0 when the path does not exist. A write here puts a new file in place, so the same inode
// means nothing was written.
quint64 inodeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

// At every start the reminders are rebuilt from the stored set: most often the same.
TEST_F(ReminderFile, ReplacingWithWhatIsPendingWritesNothing)
{
    const QList<NotificationRequest> requests{at(QStringLiteral("a"), QDate(2026, 4, 1)),
                                              at(QStringLiteral("b"), QDate(2026, 5, 1))};
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("due"), QDate(2026, 3, 9)))));
    // The file now holds "due", kept by name, followed by a and b.
    ASSERT_TRUE(test::succeeded(m_store.replace(requests, {QStringLiteral("due")}, kNow, kParis)));
    const quint64 written = inodeOf(m_store.filePath());
    ASSERT_NE(written, 0u);
    // Another process, as the next launch is, with the same set.
    PendingReminderStore nextLaunch(m_dir.filePath(QStringLiteral("data")));
    ASSERT_TRUE(test::succeeded(nextLaunch.replace(requests, {QStringLiteral("due")}, kNow, kParis)));
    EXPECT_EQ(inodeOf(m_store.filePath()), written) << "rewritten although nothing changed";
    // Without "due" in the kept set the contents differ, so the file is written again and "due" is
    // dropped.
    ASSERT_TRUE(test::succeeded(nextLaunch.replace(requests, {}, kNow, kParis)));
    EXPECT_NE(inodeOf(m_store.filePath()), written);
    EXPECT_EQ(identifiers(m_store.pending()), (QStringList{"a", "b"}));
}

TEST_F(ReminderFile, AReminderBeingShownIsNeitherShownAgainNorHoldsUpARewrite)
{
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("due"), QDate(2026, 3, 9)))));
    PendingReminderStore otherProcess(m_dir.filePath(QStringLiteral("data")));
    // Starts at -1 and a failure, so a callback that never ran cannot pass for a delivery of zero
    // or a successful rewrite.
    int shownElsewhere = -1;
    Result<> rewrite = Failure{QStringLiteral("not run")};
    const int shown = m_store.deliverDue(kNow, kParis, [&](const NotificationRequest &) {
        // While the server shows it: another deliverer, then the window rescheduling.
        shownElsewhere =
            otherProcess.deliverDue(kNow, kParis, [](const NotificationRequest &) { return true; });
        rewrite = otherProcess.replace({at(QStringLiteral("new"), QDate(2026, 5, 1))}, {}, kNow, kParis);
        return true;
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shownElsewhere, 0);
    EXPECT_TRUE(test::succeeded(rewrite));
    // "due" has been shown and dropped, and the rewrite from the other store leaves only its new
    // request.
    EXPECT_EQ(identifiers(m_store.pending()), QStringList{"new"});
}

TEST_F(ReminderFile, AClaimLeftByADeadDelivererLapses)
{
    QDir().mkpath(QFileInfo(m_store.filePath()).path());
    QFile file(m_store.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Both requests are due since 1 March. "lapsed" was claimed by "x" until 07:59Z, a minute
    // before kNow's 08:00Z, so its claim is over. "held" is claimed by "y" until 09:30Z, so it is
    // skipped and stays in the file.
    file.write(
        R"([{"identifier":"lapsed","title":"t","body":"b","userInfo":{},"fireDate":"2026-03-01","fireTime":"09:00",)"
        R"("repeats":false,"claimedBy":"x","claimedUntil":"2026-03-10T07:59:00.000Z"},)"
        R"({"identifier":"held","title":"t","body":"b","userInfo":{},"fireDate":"2026-03-01","fireTime":"09:00",)"
        R"("repeats":false,"claimedBy":"y","claimedUntil":"2026-03-10T09:30:00.000Z"}])");
    file.close();
    QStringList shown;
    m_store.deliverDue(kNow, kParis, [&](const NotificationRequest &r) {
        shown << r.identifier;
        return true;
    });
    EXPECT_EQ(shown, QStringList{"lapsed"});
    EXPECT_EQ(identifiers(m_store.pending()), QStringList{"held"});
}

TEST_F(ReminderFile, CorruptFileReadsAsEmptyAndIsReplacedOnTheNextWrite)
{
    QDir().mkpath(QFileInfo(m_store.filePath()).path());
    QFile file(m_store.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The JSON is cut off mid-value.
    file.write("[{\"identifier\": tru");
    file.close();
    EXPECT_TRUE(m_store.pending().isEmpty());
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("a"), QDate(2026, 4, 1)))));
    EXPECT_EQ(identifiers(m_store.pending()), QStringList{"a"});
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ReminderFile, WritesTheSameBytesForTheSameRequestsOnEveryRewrite)
{
    auto request = at(QStringLiteral("warranty-expiration-A1"), QDate(2026, 4, 1), QTime(14, 37));
    request.title = QString::fromUtf8("\u26A0\uFE0F Garantie expire bientôt");
    request.body = QString::fromUtf8("La garantie de votre «TV \"55\"» expire dans 30 jours.");
    request.userInfo = {{QStringLiteral("warrantyId"), QStringLiteral("A1")}};
    // Compact JSON with a fixed key order, non-ASCII text as raw UTF-8, and no claim fields on an
    // unclaimed request.
    const QByteArray expected =
        QByteArray(R"([{"identifier":"warranty-expiration-A1",)") +
        QString::fromUtf8("\"title\":\"\u26A0\uFE0F Garantie expire bientôt\",").toUtf8() +
        QString::fromUtf8(R"("body":"La garantie de votre «TV \"55\"» expire dans 30 jours.",)").toUtf8() +
        R"("userInfo":{"warrantyId":"A1"},"fireDate":"2026-04-01","fireTime":"14:37","repeats":false}])";
    // The first write, then rewrites from what this store remembers of its own file.
    for (int i = 0; i < 3; ++i) {
        // Three calls with the same set must leave the same bytes each time.
        ASSERT_TRUE(test::succeeded(m_store.replace({request}, {}, kNow, kParis)));
        EXPECT_EQ(contentsOf(m_store.filePath()), expected) << "rewrite " << i;
    }
}

TEST_F(ReminderFile, WhatAnotherWriterLeftIsKeptByTheNextRewrite)
{
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("a"), QDate(2026, 4, 1)))));
    // Another process, as the reminder deliverer is: its file replaces the one written here.
    PendingReminderStore other(m_dir.filePath(QStringLiteral("data")));
    ASSERT_TRUE(test::succeeded(other.add(at(QStringLiteral("b"), QDate(2026, 4, 2)))));
    // Seconds do not survive the file: what is read back is what the file holds.
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("c"), QDate(2026, 4, 3), QTime(9, 0, 30)))));
    ASSERT_TRUE(test::succeeded(other.add(at(QStringLiteral("d"), QDate(2026, 4, 4)))));
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("e"), QDate(2026, 4, 5)))));
    const auto pending = m_store.pending();
    EXPECT_EQ(identifiers(pending), (QStringList{"a", "b", "c", "d", "e"}));
    ASSERT_EQ(pending.size(), 5);
    // The stored fireTime keeps hours and minutes only, so the 30 seconds added for "c" are gone.
    EXPECT_EQ(pending[2].fireTime, QTime(9, 0));
}

TEST_F(ReminderFile, AFileRewrittenInPlaceIsReadAgainBeforeTheNextRewrite)
{
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("a"), QDate(2026, 4, 1)))));
    // The same file, not a new one put in its place, now holding another reminder.
    PendingReminderStore other(m_dir.filePath(QStringLiteral("elsewhere")));
    ASSERT_TRUE(test::succeeded(other.add(at(QStringLiteral("outside"), QDate(2026, 4, 2)))));
    QFile file(m_store.filePath());
    // Truncate keeps the same file and inode, unlike the store's own writes. The next add must
    // still start from these new contents, so "a" is gone and "b" follows "outside".
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    file.write(contentsOf(other.filePath()));
    file.close();
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("b"), QDate(2026, 4, 3)))));
    EXPECT_EQ(identifiers(m_store.pending()), (QStringList{"outside", "b"}));
}

} // namespace

namespace {

// Something other than our own regular file put where the reminder file goes.
struct PlantedCase {
    const char *label;
    // Receives the reminder file's path and the outside file, to point a link at.
    std::function<void(const QString &path, const QString &outside)> plant;
};

class PlantedReminderFile : public ReminderFile, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedReminderFile, IsNeitherFollowedNorReadWithoutEndAndIsReplacedByTheNextWrite)
{
    // A file of reminders outside the data folder, which must stay as it is.
    const QString outside = m_dir.filePath(QStringLiteral("outside.json"));
    {
        // Builds a valid reminder file holding "outside". Any read that followed a link to it
        // would report that request, not an empty list.
        PendingReminderStore elsewhere(m_dir.filePath(QStringLiteral("elsewhere")));
        ASSERT_TRUE(test::succeeded(elsewhere.add(at(QStringLiteral("outside"), QDate(2026, 4, 2)))));
        ASSERT_TRUE(QFile::copy(elsewhere.filePath(), outside));
    }
    const QByteArray outsideBytes = contentsOf(outside);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_store.filePath()).path()));
    GetParam().plant(m_store.filePath(), outside);

    QElapsedTimer read;
    read.start();
    // Nothing planted may be read as reminders.
    EXPECT_TRUE(m_store.pending().isEmpty());
    // The faults read gigabytes or blocked for good.
    EXPECT_LT(read.elapsed(), 5000);

    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("a"), QDate(2026, 4, 1)))));
    EXPECT_EQ(identifiers(m_store.pending()), QStringList{"a"});
    // After the write the path holds a regular file in place of the link or fifo.
    EXPECT_TRUE(QFileInfo(m_store.filePath()).isFile());
    EXPECT_FALSE(QFileInfo(m_store.filePath()).isSymLink());
    // The outside file is unchanged, so the write did not go through the link.
    EXPECT_EQ(contentsOf(outside), outsideBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlantedReminderFile,
    ::testing::Values(PlantedCase{"LinkToADevice",
                                  [](const QString &path, const QString &) {
                                      // Reading /dev/zero never reaches an end.
                                      ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
                                  }},
                      PlantedCase{"Fifo",
                                  [](const QString &path, const QString &) {
                                      // Opening a fifo for reading waits for a writer, and nothing
                                      // here opens it for writing.
                                      ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                                  }},
                      PlantedCase{"LinkOutOfTheFolder",
                                  [](const QString &path, const QString &outside) {
                                      ASSERT_TRUE(QFile::link(outside, path));
                                  }}),
    [](const auto &info) { return std::string(info.param.label); });

// Files may grow only to a few bytes while it lives, as on a full disk; the reason is the system's
// own, not a lock held elsewhere.
class FileSizeLimit {
public:
    // Lowers only the soft limit on file size. Past it, the system raises SIGXFSZ, whose default
    // ends the process; ignoring the signal makes the write fail with EFBIG instead.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limit first, then the signal handler that was there before.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // Not copyable, since a copy would restore the saved limit and handler a second time.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

struct WriteFailureCase {
    const char *label;
    rlim_t limit; // 0: not even the lock file is written
};

class ReminderWriteFailure : public ReminderFile, public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(ReminderWriteFailure, NamesTheSystemsReasonNotALock)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_store.filePath()).path()));
    auto request = at(QStringLiteral("a"), QDate(2026, 4, 1));
    // A 4000-character body pushes the file past the 1024-byte limit. With a limit of 0, the lock
    // file fails first, and both cases must give the same message.
    request.body = QString(4000, u'x');
    Result<> added;
    {
        // Scoped so the limit is lifted before the checks and the next add.
        const FileSizeLimit full(GetParam().limit);
        added = m_store.add(request);
    }
    ASSERT_FALSE(test::succeeded(added));
    // Said in the window: French, whatever the system's language.
    EXPECT_EQ(added.error().description,
              QStringLiteral(
                  "le fichier des rappels n'a pas pu être écrit dans «\u00A0%1\u00A0» : il dépasse la taille "
                  "qu'accepte ce système (EFBIG 27)")
                  .arg(m_dir.filePath(QStringLiteral("data"))));
    // Nothing half-written stays behind: the next write goes through.
    ASSERT_TRUE(test::succeeded(m_store.add(at(QStringLiteral("b"), QDate(2026, 4, 2)))));
    // "a" was never stored, so only "b" is present.
    EXPECT_EQ(identifiers(m_store.pending()), QStringList{"b"});
}

INSTANTIATE_TEST_SUITE_P(Limits, ReminderWriteFailure,
                         ::testing::Values(WriteFailureCase{"LockFile", 0},
                                           WriteFailureCase{"ReminderFile", 1024}),
                         [](const auto &info) { return std::string(info.param.label); });

// Every other refusal of a reminder write reads in French too: the window shows it.
struct RefusedFolderCase {
    const char *label;
    std::function<void(const QString &directory)> plant;
    const char *text; // %1: the reminders' folder
};
// No shared fixture: each case makes its own folder path before any store exists.
class RefusedReminderFolder : public ::testing::TestWithParam<RefusedFolderCase> {};

TEST_P(RefusedReminderFolder, SaysWhyInFrench)
{
    const QTemporaryDir dir;
    // The path is not created here; each case plants something there first.
    const QString directory = dir.filePath(QStringLiteral("data"));
    GetParam().plant(directory);
    PendingReminderStore store(directory);
    const Result<> added = store.add(at(QStringLiteral("a"), QDate(2026, 4, 1)));
    ASSERT_FALSE(test::succeeded(added));
    EXPECT_EQ(added.error().description, QString::fromUtf8(GetParam().text).arg(directory));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RefusedReminderFolder,
    ::testing::Values(
        RefusedFolderCase{"FolderIsAFile",
                          [](const QString &directory) {
                              // A regular file takes the folder's path, so the folder cannot be
                              // created.
                              QFile file(directory);
                              ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                          },
                          "le dossier «\u00A0%1\u00A0» n'a pas pu être créé"},
        RefusedFolderCase{
            "ReminderFileIsAFolder",
            [](const QString &directory) {
                // A folder takes the reminder file's name, so opening that path for writing fails
                // with EISDIR.
                ASSERT_TRUE(QDir().mkpath(directory + QStringLiteral("/pending-reminders.json")));
            },
            "le fichier des rappels n'a pas pu être écrit dans «\u00A0%1\u00A0» : c'est un dossier (EISDIR "
            "21)"}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
