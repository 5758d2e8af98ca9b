#pragma once

#include <QDBusVariant>
#include <QObject>

namespace kestrova {

// The desktop's light or dark preference, for a theme that follows the system.
class DesktopAppearance : public QObject {
    Q_OBJECT

public:
    enum class Preference { none, dark, light };

    using QObject::QObject;
    virtual Preference preference() const = 0;

signals:
    void preferenceChanged();
};

// Reads the preference from the desktop portal over D-Bus (org.freedesktop.portal.Settings,
// namespace org.freedesktop.appearance, key color-scheme) and follows its changes. Without a
// session bus or a portal the preference is none.
class PortalDesktopAppearance final : public DesktopAppearance {
    Q_OBJECT

public:
    explicit PortalDesktopAppearance(QObject *parent = nullptr);
    Preference preference() const override { return m_preference; }

    // The portal's color-scheme value: 1 prefers dark, 2 prefers light, anything else none.
    static Preference fromPortalValue(uint value);

private slots:
    void onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    Preference m_preference = Preference::none;
};

} // namespace kestrova
