/*
 * Tests UserFileReader against paths made in a temporary directory. A regular file reads back its
 * bytes; the size cap admits a file of exactly maxBytes and refuses one byte more; folders, pipes,
 * devices and missing paths are refused. A parameterised suite checks the exact French wording of
 * each refusal, with the path filled in, and that refusal, which looks only at a file's type and
 * size before any reading, gives the same description as the failed read.
 */
#include "platform/UserFileReader.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace kestrova;

namespace {

// Each test gets its own temporary directory, removed with the fixture.
class UserFileReaderTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // Resizing an empty file gives a sparse file of the asked size, so the cap can be tested
    // without writing 50 Mo.
    QString fileOfSize(const char *name, qint64 size) const
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.resize(size); // sparse: costs no disk
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(UserFileReaderTest, ReadsARegularFile)
{
    QFile file(path("ticket.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 bytes");
    file.close();
    const Result<QByteArray> outcome = UserFileReader::read(file.fileName());
    ASSERT_TRUE(test::succeeded(outcome));
    EXPECT_EQ(*outcome, QByteArray("%PDF-1.4 bytes"));
}

// Exactly maxBytes must succeed, so the cap is inclusive; the next test adds one byte to be
// refused.
TEST_F(UserFileReaderTest, ReadsAFileOfExactlyTheCap)
{
    const Result<QByteArray> outcome = UserFileReader::read(fileOfSize("cap.jpg", UserFileReader::maxBytes));
    ASSERT_TRUE(test::succeeded(outcome));
    EXPECT_EQ(outcome->size(), UserFileReader::maxBytes);
}

TEST_F(UserFileReaderTest, RefusesAFileOverTheCap)
{
    const Result<QByteArray> outcome =
        UserFileReader::read(fileOfSize("huge.jpg", UserFileReader::maxBytes + 1));
    ASSERT_FALSE(outcome.ok());
    EXPECT_FALSE(outcome.error().description.isEmpty());
}

TEST_F(UserFileReaderTest, RefusesAFolder)
{
    EXPECT_FALSE(UserFileReader::read(m_dir.path()).ok());
}

// Opening a FIFO for reading blocks until a writer opens it, so this test only returns if the pipe
// is refused without being opened.
TEST_F(UserFileReaderTest, RefusesAPipeWithoutWaitingForAWriter)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    EXPECT_FALSE(UserFileReader::read(path("pipe")).ok());
}

TEST_F(UserFileReaderTest, RefusesADevice)
{
    // A character device, not a regular file, is refused.
    EXPECT_FALSE(UserFileReader::read(QStringLiteral("/dev/zero")).ok());
}

TEST_F(UserFileReaderTest, ReportsAMissingFile)
{
    // The description must name the missing file.
    const Result<QByteArray> outcome = UserFileReader::read(path("absent.png"));
    ASSERT_FALSE(outcome.ok());
    EXPECT_TRUE(outcome.error().description.contains(QStringLiteral("absent.png")));
}

namespace {

// What the window shows of a refusal: French, whatever the system's language, with the file named.
struct RefusalCase {
    const char *label;
    // Builds the path from the case's temporary directory, creating whatever the case needs there.
    std::function<QString(const QString &dir)> place; // gives the path read
    // The text uses no-break spaces inside the guillemets around the path.
    const char *text;                                 // %1: that path
};
class UserFileRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(UserFileRefusal, IsSaidInFrench)
{
    // Each case gets a fresh directory, so the files one case creates never reach another.
    const QTemporaryDir dir;
    const QString path = GetParam().place(dir.path());
    const Result<QByteArray> outcome = UserFileReader::read(path);
    ASSERT_FALSE(outcome.ok());
    // If refusal gives no failure, value_or yields an empty description and the second comparison
    // fails.
    const QString expected = QString::fromUtf8(GetParam().text).arg(path);
    EXPECT_EQ(outcome.error().description, expected);
    // Told before reading, where only the type and size are looked at, it reads the same.
    EXPECT_EQ(UserFileReader::refusal(path).value_or(Failure{}).description, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UserFileRefusal,
    ::testing::Values(
        RefusalCase{"Missing", [](const QString &dir) { return dir + QStringLiteral("/absent.png"); },
                    "Le fichier «\u00A0%1\u00A0» n'a pas pu être lu : il n'existe pas (ENOENT 2)."},
        RefusalCase{
            "UnderAFile",
            [](const QString &dir) {
                // A plain file used as a folder in the path makes the read fail with ENOTDIR,
                // whose errno, 20, the expected text quotes.
                QFile file(dir + QStringLiteral("/plain"));
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                return file.fileName() + QStringLiteral("/reçu.pdf");
            },
            "Le fichier «\u00A0%1\u00A0» n'a pas pu être lu : un élément de son chemin n'est pas un dossier "
            "(ENOTDIR 20)."},
        RefusalCase{"Folder", [](const QString &dir) { return dir; },
                    "«\u00A0%1\u00A0» n'est pas un fichier ordinaire."},
        RefusalCase{"Pipe",
                    [](const QString &dir) {
                        // A pipe gets the same words as a folder: neither is an ordinary file.
                        const QString pipe = dir + QStringLiteral("/pipe");
                        EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
                        return pipe;
                    },
                    "«\u00A0%1\u00A0» n'est pas un fichier ordinaire."},
        RefusalCase{"OverTheCap",
                    [](const QString &dir) {
                        // One byte over the cap; the expected text states the cap as 50 Mo.
                        QFile file(dir + QStringLiteral("/huge.jpg"));
                        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                        file.resize(UserFileReader::maxBytes + 1);
                        return file.fileName();
                    },
                    "Le fichier «\u00A0%1\u00A0» dépasse la taille acceptée (50 Mo)."}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
