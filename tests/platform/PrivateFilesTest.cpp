// Private temporary copies and the file names proposed for the user's documents.

#include "platform/files/PrivateTempFolder.h"
#include "platform/files/SafeFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Read and write for the owner alone. Private files must carry exactly these bits, and folders
// these plus owner execute so the owner can enter them.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions modeOf(const QString &path)
{
    // Qt adds the "user" flags for the current user; only the owner/group/other bits matter here.
    return QFileInfo(path).permissions() &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// The reported folder and the path given to the constructor must both be owner-only, and the
// folder must be gone once the object is destroyed at the end of the inner block.
TEST(PrivateTempFolder, FolderAndFilesAreTheUsersAloneAndGoWithTheOwner)
{
    QTemporaryDir base;
    QString folder;
    {
        PrivateTempFolder temp(base.filePath(QStringLiteral("kestrova")));
        folder = temp.path();
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_EQ(modeOf(folder), kOwnerOnly | QFileDevice::ExeOwner);
        EXPECT_EQ(modeOf(base.filePath(QStringLiteral("kestrova"))), kOwnerOnly | QFileDevice::ExeOwner);

        const QString file = QDir(folder).filePath(QStringLiteral("notice-A.pdf"));
        ASSERT_TRUE(writePrivateFile(file, "first"));
        ASSERT_TRUE(writePrivateFile(file, "second")); // the same name again replaces it
        EXPECT_EQ(modeOf(file), kOwnerOnly);
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(read.readAll(), QByteArray("second"));
    }
    // Checked after the inner block's closing brace, where temp has already been destroyed.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(PrivateTempFolder, SweepRemovesFoldersOfProcessesThatAreGoneOnly)
{
    QTemporaryDir base;
    // A folder left by a process that died: its lock names a process that no longer runs.
    const QString left = base.filePath(QStringLiteral("left"));
    ASSERT_TRUE(QDir().mkpath(left));
    // A detached process that exits at once supplies a process id that no longer runs. Waiting
    // until its /proc entry disappears makes sure it has ended before the lock names it.
    qint64 gone = 0;
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("true"), {}, {}, &gone));
    ASSERT_TRUE(QTest::qWaitFor([gone] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(gone)); }));
    QFile lock(QDir(left).filePath(QStringLiteral(".owner.lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The dead id goes on the lock's first line, followed by the other lines exactly as the test
    // writes them.
    lock.write(QByteArray::number(gone) + "\nkestrova\n\n");
    lock.close();
    ASSERT_TRUE(writePrivateFile(QDir(left).filePath(QStringLiteral("kestrova-preview-X.pdf")), "%PDF-1.4"));

    // running's lock names this live process, so the sweep run by later must remove left but keep
    // running's folder.
    PrivateTempFolder running(base.path());
    const QString alive = running.path();
    PrivateTempFolder later(base.path());
    later.sweepStale();
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(alive));
}

TEST(PrivateTempFolder, AFolderThatCannotBeMadeGivesNoPath)
{
    QTemporaryDir base;
    // A plain file sits where the folder should be made, so creation fails and the path stays
    // empty instead of naming the file.
    QFile blocker(base.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PrivateTempFolder temp(blocker.fileName());
    EXPECT_TRUE(temp.path().isEmpty());
}

struct SafeNameCase {
    const char *name;
    const char *safe;
};

class SafeFileName : public ::testing::TestWithParam<SafeNameCase> {};

TEST_P(SafeFileName, ReplacesWhatCouldChooseTheFolderOnly)
{
    EXPECT_EQ(safeFileName(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().safe));
}

// Slashes and colons become '-', so '../../etc/x' keeps its dots but can no longer climb out of
// the folder. Accents, quotes and spaces are kept, and an empty name stays empty.
INSTANTIATE_TEST_SUITE_P(Names, SafeFileName,
                         ::testing::Values(SafeNameCase{"A/B:C", "A-B-C"},
                                           SafeNameCase{"../../etc/x", "..-..-etc-x"},
                                           SafeNameCase{"Câble USB-C/Lightning", "Câble USB-C-Lightning"},
                                           SafeNameCase{"Télé 55\" été", "Télé 55\" été"},
                                           SafeNameCase{"", ""}));

// The NUL is replaced like a separator, not dropped or kept, so code that stops at a NUL still
// sees the whole name.
TEST(SafeFileNameNul, NulCannotCutTheNameShort)
{
    EXPECT_EQ(safeFileName(QStringLiteral("a") + QChar::Null + QStringLiteral("b")), QStringLiteral("a-b"));
}

} // namespace
