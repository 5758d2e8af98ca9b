/*
 * Asks GeoClue2 over D-Bus for one position and hands it to a callback. Each requestPosition
 * creates a GeoClueRequest owned by the caller's context object; it asks the manager for a client,
 * sets the client's DesktopId and accuracy level, starts it, and reads the location object named
 * by the first LocationUpdated signal. Every step is an asynchronous call whose error reply, like
 * the timeout, ends the request with no position. finish() runs the callback at most once, stops
 * the client and schedules the request's deletion.
 */
#include "platform/maps/GeoCluePositionSource.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>

namespace kestrova {

namespace {

const QString service = QStringLiteral("org.freedesktop.GeoClue2");
const QString clientInterface = QStringLiteral("org.freedesktop.GeoClue2.Client");
const QString locationInterface = QStringLiteral("org.freedesktop.GeoClue2.Location");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// One question to the service: a client object is made, told who asks and how precisely,
// started, and stopped again at the first location or when time is up.
class GeoClueRequest : public QObject {
    Q_OBJECT

public:
    GeoClueRequest(QDBusConnection bus, QString desktopId, PositionSource::Callback done, QObject *parent)
        : QObject(parent)
        , m_bus(std::move(bus))
        , m_desktopId(std::move(desktopId))
        , m_done(std::move(done))
    {
    }

    // Destroying the request early, for example with its context, still stops the client, but the
    // callback is then never called.
    ~GeoClueRequest() override { stopClient(); }

    void start(std::chrono::milliseconds timeout)
    {
        // The timer starts first, so even a bus that never answers ends the request.
        QTimer::singleShot(timeout, this, [this] { finish(std::nullopt); });
        if (!m_bus.isConnected()) {
            // A disconnected bus still reports through the event loop, never from inside
            // requestPosition.
            QTimer::singleShot(0, this, [this] { finish(std::nullopt); });
            return;
        }
        call(QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/GeoClue2/Manager"),
                                            QStringLiteral("org.freedesktop.GeoClue2.Manager"),
                                            QStringLiteral("GetClient")),
             [this](const QDBusMessage &reply) { configure(reply); });
    }

private slots:
    void locationUpdated(const QDBusObjectPath &, const QDBusObjectPath &location)
    {
        // LocationUpdated carries the old and the new location paths; only the new one is read.
        QDBusMessage get = QDBusMessage::createMethodCall(service, location.path(), propertiesInterface,
                                                          QStringLiteral("GetAll"));
        get << locationInterface;
        call(get, [this](const QDBusMessage &reply) {
            const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().value(0));
            bool latitudeRead = false;
            bool longitudeRead = false;
            // Both coordinates must convert; a missing Latitude ends the request with no position
            // rather than a position at 0.
            const double latitude = properties.value(QStringLiteral("Latitude")).toDouble(&latitudeRead);
            const double longitude = properties.value(QStringLiteral("Longitude")).toDouble(&longitudeRead);
            if (latitudeRead && longitudeRead)
                finish(GeoCoordinate{latitude, longitude});
            else
                finish(std::nullopt);
        });
    }

private:
    void configure(const QDBusMessage &reply)
    {
        // A reply without an object path gives an empty path, which ends the request.
        m_client = qdbus_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
        if (m_client.isEmpty()) {
            finish(std::nullopt);
            return;
        }
        // The signal is connected before Start is called, so no update can come before the
        // connection.
        m_bus.connect(service, m_client, clientInterface, QStringLiteral("LocationUpdated"), this,
                      SLOT(locationUpdated(QDBusObjectPath, QDBusObjectPath)));
        // Each property is set only after the previous call's reply, and Start comes last; an
        // error reply at any step ends the request through call().
        setClientProperty(QStringLiteral("DesktopId"), m_desktopId, [this] {
            setClientProperty(QStringLiteral("RequestedAccuracyLevel"), GeoCluePositionSource::cityAccuracy,
                              [this] {
                                  call(QDBusMessage::createMethodCall(service, m_client, clientInterface,
                                                                      QStringLiteral("Start")),
                                       [](const QDBusMessage &) {});
                              });
        });
    }

    void setClientProperty(const QString &name, const QVariant &value, std::function<void()> next)
    {
        QDBusMessage set =
            QDBusMessage::createMethodCall(service, m_client, propertiesInterface, QStringLiteral("Set"));
        // The value is wrapped in a QDBusVariant so that it is sent as a D-Bus variant rather than
        // as its plain type.
        set << clientInterface << name << QVariant::fromValue(QDBusVariant(value));
        call(set, [next = std::move(next)](const QDBusMessage &) { next(); });
    }

    // Any error reply (no service, access refused) ends the request without a position.
    void call(const QDBusMessage &message, std::function<void(const QDBusMessage &)> onReply)
    {
        // The watcher is a child of the request, so one still pending when the request is deleted
        // goes with it and its handler never runs.
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, watcher, onReply = std::move(onReply)] {
                    watcher->deleteLater();
                    const QDBusMessage reply = watcher->reply();
                    if (reply.type() == QDBusMessage::ErrorMessage)
                        finish(std::nullopt);
                    else
                        onReply(reply);
                });
    }

    void finish(std::optional<GeoCoordinate> position)
    {
        // m_done doubles as the finished flag: the timeout, an error and a location may all
        // arrive, and only the first is reported.
        if (!m_done)
            return;
        PositionSource::Callback done = std::move(m_done);
        // A moved-from std::function is not guaranteed empty, so it is cleared explicitly before
        // the callback runs.
        m_done = nullptr;
        stopClient();
        // deleteLater rather than delete, because finish usually runs inside one of this object's
        // own handlers.
        deleteLater();
        done(position);
    }

    void stopClient()
    {
        // Clearing m_client at the end makes a second call do nothing, since both finish and the
        // destructor call this.
        if (m_client.isEmpty())
            return;
        m_bus.disconnect(service, m_client, clientInterface, QStringLiteral("LocationUpdated"), this,
                         SLOT(locationUpdated(QDBusObjectPath, QDBusObjectPath)));
        // Stop is sent without waiting for a reply, because the request may be destroyed right
        // after.
        m_bus.asyncCall(
            QDBusMessage::createMethodCall(service, m_client, clientInterface, QStringLiteral("Stop")));
        m_client.clear();
    }

    QDBusConnection m_bus;
    QString m_desktopId;
    PositionSource::Callback m_done;
    QString m_client;
};

} // namespace

GeoCluePositionSource::GeoCluePositionSource(QDBusConnection bus, QString desktopId,
                                             std::chrono::milliseconds timeout)
    : m_bus(std::move(bus))
    , m_desktopId(std::move(desktopId))
    , m_timeout(timeout)
{
}

void GeoCluePositionSource::requestPosition(QObject *context, Callback done)
{
    // The request is parented to context, so destroying context abandons it; after calling done,
    // the request deletes itself.
    auto *request = new GeoClueRequest(m_bus, m_desktopId, std::move(done), context);
    request->start(m_timeout);
}

} // namespace kestrova

#include "GeoCluePositionSource.moc"
