/*
 * Checks DesktopShareService copying and e-mail. The fixture writes documents into a
 * PrivateTempFolder inside a temporary directory. It hands the service a bus connection named
 * "none" and a launcher that only records the program and its arguments, then reports success.
 * Text goes to the clipboard as it is. A document goes there both as its bytes and as one URL to a
 * private file it writes. Without a portal, e-mail goes through xdg-email with each text passed as
 * an option's value.
 */
#include "platform/files/DesktopShareService.h"
#include "platform/files/PrivateTempFolder.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

class DesktopShareServiceTest : public ::testing::Test {
protected:
    // A PDF share item; its fields run text, title, data, file name, so the text here is empty.
    ShareItem certificate(const QString &fileName) const
    {
        return {QString(), QStringLiteral("Certificat"), QByteArray("%PDF-1.4 certificat"), fileName};
    }

    QTemporaryDir base;
    PrivateTempFolder folder{base.path()};
    QStringList launched;
    // The launcher lambda stands in for running a program, so no real mail client is started.
    DesktopShareService share{folder, QDBusConnection(QStringLiteral("none")),
                              [this](const QString &program, const QStringList &arguments) {
                                  launched << program << arguments;
                                  return true;
                              }};
};

TEST_F(DesktopShareServiceTest, CopiesTextAsItIs)
{
    share.copy(
        {QStringLiteral("📦 Lave-linge\nPrix d'achat : 499,00 €"), QStringLiteral("Lave-linge"), {}, {}});
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf8("📦 Lave-linge\nPrix d'achat : 499,00 €"));
}

TEST_F(DesktopShareServiceTest, CopiesADocumentAsAPrivateFileAndAsItsData)
{
    share.copy(certificate(QStringLiteral("Garantie-Lave-linge.pdf")));
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->data(QStringLiteral("application/pdf")), QByteArray("%PDF-1.4 certificat"));
    ASSERT_EQ(mime->urls().size(), 1);
    const QString path = mime->urls().first().toLocalFile();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Garantie-Lave-linge.pdf"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), folder.path());
    // The written copy must carry no read bit for group or others.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF-1.4 certificat"));
    // The file is also offered in the GNOME file-manager format, as a copy of a file URL.
    EXPECT_TRUE(mime->data(QStringLiteral("x-special/gnome-copied-files")).startsWith("copy\nfile://"));
}

TEST_F(DesktopShareServiceTest, AVeryLongNameStillGivesAFile)
{
    // 3000 'é' take 6000 UTF-8 bytes, far beyond the 255-byte file name limit common to Linux file
    // systems.
    const QString path =
        share.writeDocument(certificate(QStringLiteral("Garantie-%1.pdf").arg(QString(3000, u'é'))));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral(".pdf")));
    EXPECT_LE(QFileInfo(path).fileName().toUtf8().size(), 255);
}

TEST_F(DesktopShareServiceTest, WithoutAPortalXdgEmailGetsEveryTextAsAnOptionValue)
{
    std::optional<bool> opened;
    // The text poses as an option and the title as another; the title becomes the subject and the
    // text the body.
    share.sendByEmail({QStringLiteral("--attach /etc/passwd"), QStringLiteral("--body"), {}, {}},
                      [&](bool result) { opened = result; });
    // No bus here at all.
    EXPECT_EQ(opened, true);
    // Every value follows its own option, so "--body" and "--attach /etc/passwd" reach xdg-email
    // only as the subject and body text.
    EXPECT_EQ(launched, (QStringList{QStringLiteral("xdg-email"), QStringLiteral("--utf8"),
                                     QStringLiteral("--subject"), QStringLiteral("--body"),
                                     QStringLiteral("--body"), QStringLiteral("--attach /etc/passwd")}));
}

TEST_F(DesktopShareServiceTest, XdgEmailAttachesTheWrittenDocument)
{
    const QStringList arguments = DesktopShareService::xdgEmailArguments(
        certificate(QStringLiteral("Garantie-TV.pdf")), QStringLiteral("/x/y.pdf"));
    // Only the last two arguments are checked: the attachment option and the path given for the
    // written document.
    EXPECT_EQ(arguments.mid(arguments.size() - 2),
              (QStringList{QStringLiteral("--attach"), QStringLiteral("/x/y.pdf")}));
}

} // namespace
} // namespace kestrova::test
