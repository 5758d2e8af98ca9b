/*
 * Tests GeoCluePositionSource against fake GeoClue2 manager, client and location objects exported
 * on the session bus, which SetUp requires to be a private test bus. serve() registers the fakes
 * with a chosen behaviour: answering with a location 10 ms after Start, refusing Start with an
 * access-denied error, or staying silent. locate() asks from a second connection with a 300 ms
 * source time-out and waits two seconds, so a missing callback is told apart from a callback
 * without a position. The checks cover the coordinates, the desktop id and accuracy set on the
 * client, and the Start-then-Stop calls. They also cover that no service, a refusal, silence and
 * an unconnected bus each give no position.
 */
#include "platform/maps/GeoCluePositionSource.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

using namespace std::chrono_literals;

const QString kGeoClue = QStringLiteral("org.freedesktop.GeoClue2");
const QString kClientPath = QStringLiteral("/org/freedesktop/GeoClue2/Client/1");
const QString kLocationPath = QStringLiteral("/org/freedesktop/GeoClue2/Client/1/Location/1");

// How the fake client reacts to Start.
enum class Behaviour { answers, staysSilent, refuses };

class FakeLocation : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Location")
    Q_PROPERTY(double Latitude READ latitude)
    Q_PROPERTY(double Longitude READ longitude)

public:
    // These fixed coordinates are what the successful test expects back.
    double latitude() const { return 45.7578; }
    double longitude() const { return 4.832; }
};

// QDBusContext lets Start send an error reply to its caller.
class FakeClient : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Client")
    Q_PROPERTY(QString DesktopId READ desktopId WRITE setDesktopId)
    Q_PROPERTY(uint RequestedAccuracyLevel READ accuracy WRITE setAccuracy)

public:
    explicit FakeClient(Behaviour behaviour)
        : m_behaviour(behaviour)
    {
    }

    QString desktopId() const { return m_desktopId; }
    void setDesktopId(const QString &id) { m_desktopId = id; }
    uint accuracy() const { return m_accuracy; }
    void setAccuracy(uint accuracy) { m_accuracy = accuracy; }

    // Method names in call order, used to check that the source stops the client it started.
    QStringList calls;

public slots:
    void Start()
    {
        calls << QStringLiteral("Start");
        if (m_behaviour == Behaviour::refuses) {
            // The error reply makes the caller's Start fail, and no location signal follows.
            sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                           QStringLiteral("denied"));
            return;
        }
        if (m_behaviour == Behaviour::answers)
            QTimer::singleShot(10, this, [this] {
                // The new path points at the exported FakeLocation, whose properties carry the
                // expected coordinates.
                emit LocationUpdated(QDBusObjectPath(QStringLiteral("/")), QDBusObjectPath(kLocationPath));
            });
    }

    void Stop() { calls << QStringLiteral("Stop"); }

signals:
    void LocationUpdated(const QDBusObjectPath &oldPath, const QDBusObjectPath &newPath);

private:
    Behaviour m_behaviour;
    QString m_desktopId;
    uint m_accuracy = 0;
};

class FakeManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Manager")

public slots:
    // Every request gets the same client path.
    QDBusObjectPath GetClient() { return QDBusObjectPath(kClientPath); }
};

// A GeoClue service on the test's private bus, and a second connection that asks it.
class GeoClue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The GeoClue2 name is only registered on a bus made for the test, which this variable
        // marks.
        if (!qEnvironmentVariableIsSet("KESTROVA_TEST_PRIVATE_BUS"))
            GTEST_SKIP() << "needs dbus-run-session";
    }

    void TearDown() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Unregistering everything lets the next parameterised case serve a different behaviour,
        // or none.
        bus.unregisterObject(QStringLiteral("/org/freedesktop/GeoClue2/Manager"));
        bus.unregisterObject(kClientPath);
        bus.unregisterObject(kLocationPath);
        bus.unregisterService(kGeoClue);
        // The asker's named connection is dropped so that the next locate() opens a fresh one.
        QDBusConnection::disconnectFromBus(QStringLiteral("geoclue-asker"));
    }

    void serve(Behaviour behaviour)
    {
        // A new client is made per test, since its behaviour is fixed at construction.
        client = std::make_unique<FakeClient>(behaviour);
        QDBusConnection bus = QDBusConnection::sessionBus();
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/GeoClue2/Manager"), &manager,
                                       QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerObject(kClientPath, client.get(),
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                           QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(bus.registerObject(kLocationPath, &location, QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(bus.registerService(kGeoClue));
    }

    // The answer, or nothing when none came within two seconds.
    std::optional<std::optional<GeoCoordinate>> locate()
    {
        // The source's own 300 ms wait is well under the two seconds locate() allows, so a silent
        // service should still produce a callback.
        GeoCluePositionSource source(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("geoclue-asker")),
            QStringLiteral("kestrova"), 300ms);
        std::optional<std::optional<GeoCoordinate>> answer;
        source.requestPosition(&context, [&](std::optional<GeoCoordinate> position) { answer = position; });
        // An outer nullopt means no callback at all; an inner nullopt means the source answered
        // without a position.
        if (!QTest::qWaitFor([&] { return answer.has_value(); }, 2000))
            return std::nullopt;
        return answer;
    }

    FakeManager manager;
    FakeLocation location;
    std::unique_ptr<FakeClient> client;
    QObject context;
};

TEST_F(GeoClue, GivesTheCityLevelPositionAndStopsTheClient)
{
    serve(Behaviour::answers);
    const auto answer = locate();
    ASSERT_TRUE(answer);
    ASSERT_TRUE(*answer);
    // Both layers are checked before the coordinates are compared with FakeLocation's.
    EXPECT_EQ(**answer, (GeoCoordinate{45.7578, 4.832}));
    EXPECT_EQ(client->desktopId(), QStringLiteral("kestrova"));
    EXPECT_EQ(client->accuracy(), GeoCluePositionSource::cityAccuracy);
    // Stop can follow the callback, so the call list is polled for up to a second.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return client->calls == QStringList{"Start", "Stop"};
        },
        1000))
        << client->calls.join(u',').toStdString();
}

struct SilenceCase {
    const char *what;
    // With no behaviour nothing is served, so the GeoClue2 name is absent from the bus.
    std::optional<Behaviour> behaviour;
};

class GeoClueWithoutPosition : public GeoClue, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(GeoClueWithoutPosition, GivesNoPosition)
{
    if (GetParam().behaviour)
        serve(*GetParam().behaviour);
    const auto answer = locate();
    ASSERT_TRUE(answer) << GetParam().what << ": no answer at all";
    EXPECT_FALSE(answer->has_value()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Services, GeoClueWithoutPosition,
                         ::testing::Values(SilenceCase{"no service", std::nullopt},
                                           SilenceCase{"refused", Behaviour::refuses},
                                           SilenceCase{"silent past the time-out", Behaviour::staysSilent}));

TEST(GeoClueWithoutBus, GivesNoPosition)
{
    // The connection is built from a name that was never connected; even so, an answer without a
    // position is expected within two seconds.
    GeoCluePositionSource source(QDBusConnection(QStringLiteral("not connected")), QStringLiteral("kestrova"),
                                 300ms);
    QObject context;
    std::optional<std::optional<GeoCoordinate>> answer;
    source.requestPosition(&context, [&](std::optional<GeoCoordinate> position) { answer = position; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 2000));
    EXPECT_FALSE(answer->has_value());
}

} // namespace
} // namespace kestrova::test

#include "GeoCluePositionSourceTest.moc"
