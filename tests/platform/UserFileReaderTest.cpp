#include "platform/UserFileReader.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kestrova;

namespace {

class UserFileReaderTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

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

TEST_F(UserFileReaderTest, RefusesAPipeWithoutWaitingForAWriter)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    EXPECT_FALSE(UserFileReader::read(path("pipe")).ok());
}

TEST_F(UserFileReaderTest, RefusesADevice)
{
    EXPECT_FALSE(UserFileReader::read(QStringLiteral("/dev/zero")).ok());
}

TEST_F(UserFileReaderTest, ReportsAMissingFile)
{
    const Result<QByteArray> outcome = UserFileReader::read(path("absent.png"));
    ASSERT_FALSE(outcome.ok());
    EXPECT_TRUE(outcome.error().description.contains(QStringLiteral("absent.png")));
}
