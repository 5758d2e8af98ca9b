/*
 * Tests DesktopShareService::sendByEmail against a fake e-mail portal exported on a second
 * session-bus connection. It also tests the xdg-email fallback used when no portal owns the
 * service name. The fixture injects a launcher that records the program and arguments instead of
 * running them. send() waits up to ten seconds for the completion callback. FakeEmailPortal reads
 * each attachment through the descriptor it receives, so the tests compare the bytes the portal
 * would get.
 */
#include "platform/files/DesktopShareService.h"
#include "platform/files/PrivateTempFolder.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova::test {

// The desktop's e-mail portal as the test bus offers it: records each request, with the
// content of every attached file.
class FakeEmailPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Email")

public:
    // One recorded ComposeEmail call; attachments hold file contents, not names.
    struct Request {
        QString subject;
        QString body;
        QList<QByteArray> attachments;
    };
    QList<Request> requests;

public slots:
    QDBusObjectPath ComposeEmail(const QString &parentWindow, const QVariantMap &options)
    {
        Q_UNUSED(parentWindow);
        // Missing options become empty strings.
        Request request{options.value(QStringLiteral("subject")).toString(),
                        options.value(QStringLiteral("body")).toString(),
                        {}};
        if (options.contains(QStringLiteral("attachment_fds"))) {
            QList<QDBusUnixFileDescriptor> fds;
            // attachment_fds arrives still wrapped in a QDBusArgument and is unpacked here into
            // descriptors.
            options.value(QStringLiteral("attachment_fds")).value<QDBusArgument>() >> fds;
            for (const QDBusUnixFileDescriptor &fd : fds) {
                QFile file;
                // Reading through the received descriptor shows that the service passed an open
                // file.
                file.open(fd.fileDescriptor(), QIODevice::ReadOnly);
                request.attachments << file.readAll();
            }
        }
        requests << request;
        // A request handle path is returned; the tests wait on the service's callback, not on this
        // path.
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/kestrova"));
    }
};

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");

class EmailPortalTest : public ::testing::Test {
protected:
    // Without a session bus none of these tests can run.
    void SetUp() override { ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()); }
    void TearDown() override
    {
        // Dropping the name and the extra connection lets the next test register the portal anew,
        // or leave it absent.
        portalBus.unregisterService(kPortal);
        QDBusConnection::disconnectFromBus(portalBus.name());
    }

    void startPortal()
    {
        portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                 QDBusConnection::ExportAllSlots);
        ASSERT_TRUE(portalBus.registerService(kPortal));
    }

    std::optional<bool> send(const ShareItem &item)
    {
        std::optional<bool> opened;
        // qWaitFor spins the event loop so the D-Bus reply and the callback can arrive; opened
        // stays empty on time-out.
        share.sendByEmail(item, [&](bool result) { opened = result; });
        (void)QTest::qWaitFor([&] { return opened.has_value(); }, 10000);
        return opened;
    }

    QTemporaryDir base;
    // Members are built in declaration order: base first, then folder inside it, then the share
    // service that uses folder.
    PrivateTempFolder folder{base.path()};
    // A separately named connection lets the fake portal and the service talk over the bus as
    // different peers.
    QDBusConnection portalBus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
    FakeEmailPortal portal;
    QStringList launched;
    DesktopShareService share{folder, QDBusConnection::sessionBus(),
                              [this](const QString &program, const QStringList &arguments) {
                                  launched << program << arguments;
                                  return true;
                              }};
};

TEST_F(EmailPortalTest, ThePortalGetsTheTextAsBodyAndSubject)
{
    startPortal();
    EXPECT_EQ(send({QStringLiteral("📦 Lave-linge\nChez : Darty"), QStringLiteral("Lave-linge"), {}, {}}),
              true);
    ASSERT_EQ(portal.requests.size(), 1);
    EXPECT_EQ(portal.requests[0].body, QStringLiteral("📦 Lave-linge\nChez : Darty"));
    EXPECT_EQ(portal.requests[0].subject, QStringLiteral("Lave-linge"));
    EXPECT_TRUE(portal.requests[0].attachments.isEmpty());
    // The portal handled the request, so xdg-email was not launched.
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(EmailPortalTest, TheCertificateGoesToThePortalAsAnOpenFile)
{
    startPortal();
    EXPECT_EQ(send({QString(), QStringLiteral("Certificat"), QByteArray("%PDF-1.4 certificat"),
                    QStringLiteral("Garantie-TV.pdf")}),
              true);
    ASSERT_EQ(portal.requests.size(), 1);
    EXPECT_EQ(portal.requests[0].attachments, QList<QByteArray>{QByteArray("%PDF-1.4 certificat")});
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(EmailPortalTest, WithoutAPortalXdgEmailOpensTheMailProgram)
{
    // No startPortal here: the name is unowned, so the service falls back to the launcher.
    EXPECT_EQ(send({QString(), QStringLiteral("Certificat"), QByteArray("%PDF-1.4"),
                    QStringLiteral("Garantie-TV.pdf")}),
              true);
    ASSERT_FALSE(launched.isEmpty());
    EXPECT_EQ(launched.first(), QStringLiteral("xdg-email"));
    // The file named after --attach must exist with the certificate bytes, so the service wrote it
    // out before launching.
    const qsizetype attach = launched.indexOf(QStringLiteral("--attach"));
    ASSERT_GT(attach, 0);
    QFile attached(launched.value(attach + 1));
    ASSERT_TRUE(attached.open(QIODevice::ReadOnly));
    EXPECT_EQ(attached.readAll(), QByteArray("%PDF-1.4"));
}

} // namespace
} // namespace kestrova::test

#include "EmailPortalTest.moc"
