/*
 * Reads the desktop's color-scheme once, at construction, with a blocking Read call to the
 * freedesktop portal, then keeps it current through the portal's SettingChanged signal. Both paths
 * unwrap nested D-Bus variants and map the number through fromPortalValue. A missing bus, an error
 * reply or an empty answer leaves the preference at none.
 */
#include "platform/DesktopAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace kestrova {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
// Start-up must not wait long on a portal that does not answer.
constexpr int kTimeoutMs = 500;

// Read() wraps the value in a variant, older portals in two.
QVariant unwrap(QVariant value)
{
    // Each pass strips one layer, so one or two layers both end at the plain number. Anything
    // toUInt cannot read gives 0, which maps to none.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

PortalDesktopAppearance::PortalDesktopAppearance(QObject *parent)
    : DesktopAppearance(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << kNamespace << kKey;
    // Blocks the constructor for at most kTimeoutMs. A timeout or error comes back as a non-reply
    // message and leaves the preference unchanged.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        m_preference = fromPortalValue(unwrap(reply.arguments().first()).toUInt());
    // Connected even when Read gave nothing, so later changes from the portal are still followed.
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

DesktopAppearance::Preference PortalDesktopAppearance::fromPortalValue(uint value)
{
    switch (value) {
    case 1:
        return Preference::dark;
    case 2:
        return Preference::light;
    default:
        return Preference::none;
    }
}

void PortalDesktopAppearance::onSettingChanged(const QString &nameSpace, const QString &key,
                                               const QDBusVariant &value)
{
    if (nameSpace != kNamespace || key != kKey)
        return;
    const Preference preference = fromPortalValue(unwrap(value.variant()).toUInt());
    // An equal value is not re-emitted, so listeners see only real changes.
    if (preference == m_preference)
        return;
    m_preference = preference;
    emit preferenceChanged();
}

} // namespace kestrova
