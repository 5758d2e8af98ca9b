/*
 * Wraps a QSettings and tells listeners which keys changed. setValue and remove change the
 * QSettings at once and announce a key only when its text differs. A zero-interval single-shot
 * timer then runs sync(), so several writes in one event-loop turn share one flush. sync()
 * compares m_seen, the values as last known, with a fresh snapshot taken after QSettings has
 * written and re-read the file, and announces each key that differs: that is how another process's
 * changes surface. The typed getters return a default when the key is absent.
 */
#include "platform/Preferences.h"

#include "platform/PrivateSettingsFile.h"

#include <QSet>

namespace kestrova {

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// Values read back from the file are text while values written here keep their type; compare
// their text so a bool written here and the same bool read back count as equal.
bool sameValue(const std::optional<QVariant> &a, const std::optional<QVariant> &b)
{
    // Two absent values are equal, and absent against present is not; a bool true written here and
    // "true" read back both give the text "true".
    if (a.has_value() != b.has_value())
        return false;
    return !a || a->toString() == b->toString();
}

// Absent stays absent; a present value becomes its text.
std::optional<QString> optionalString(const std::optional<QVariant> &value)
{
    return value ? std::optional<QString>(value->toString()) : std::nullopt;
}

} // namespace

Preferences::Preferences(QObject *parent)
    : Preferences(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                              QStringLiteral("Kestrova"), QStringLiteral("Kestrova")),
                  parent)
{
}

Preferences::Preferences(const QString &fileName, QObject *parent)
    : Preferences(std::make_unique<QSettings>(fileName, QSettings::IniFormat), parent)
{
}

// m_fileName and m_format are read from m_settings, which is declared before them and so is
// already set. The file is made private before any write, and the snapshot lets the first sync()
// tell which keys changed since this object was built.
Preferences::Preferences(std::unique_ptr<QSettings> settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_fileName(m_settings->fileName())
    , m_format(m_settings->format())
{
    makeSettingsFilePrivate(m_fileName);
    snapshot();
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(0);
    connect(&m_writeTimer, &QTimer::timeout, this, &Preferences::writeNow);
}

Preferences::~Preferences() = default;

QString Preferences::fileName() const
{
    return m_fileName;
}

QString Preferences::notWrittenText(const QString &fileName)
{
    return QString::fromUtf8(
               "Les réglages n'ont pas pu être enregistrés dans «\u00A0%1\u00A0» : les changements "
               "valent jusqu'à la fermeture de Kestrova, puis les réglages précédents "
               "reviennent. Libérez de la place ou rendez ce fichier modifiable.")
        .arg(fileName);
}

void Preferences::snapshot()
{
    m_seen.clear();
    const QStringList keys = m_settings->allKeys();
    for (const QString &k : keys)
        m_seen.insert(k, m_settings->value(k));
}

std::optional<QVariant> Preferences::value(const QString &k) const
{
    // Checked first so that a key that is not stored reads as absent, not as an empty QVariant.
    if (!m_settings->contains(k))
        return std::nullopt;
    return m_settings->value(k);
}

void Preferences::setValue(const QString &k, const QVariant &v)
{
    // Decided before the write, since value(k) returns v afterwards. m_seen takes v too, so the
    // following sync() does not announce the key a second time.
    const bool changed = !sameValue(value(k), v);
    m_settings->setValue(k, v);
    m_seen.insert(k, v);
    writeSoon();
    if (changed)
        announce(k);
}

void Preferences::remove(const QString &k)
{
    // Removing a key that was never stored announces nothing but still schedules a write.
    const bool changed = m_settings->contains(k);
    m_settings->remove(k);
    m_seen.remove(k);
    writeSoon();
    if (changed)
        announce(k);
}

void Preferences::writeSoon()
{
    // Restarting the running timer only reschedules it, so changes made in one event-loop turn are
    // flushed by one sync().
    m_writeTimer.start();
}

void Preferences::writeNow()
{
    // A refusal is signalled by sync() itself.
    static_cast<void>(sync());
}

Result<> Preferences::sync()
{
    // Stopped because this call flushes now; a pending timeout would only sync again.
    m_writeTimer.stop();
    m_settings->sync();
    const QSettings::Status status = m_settings->status();
    // Only AccessError counts as a refused write; any other error is reported as a failed read and
    // does not emit writeFailed.
    m_writeRefused = status == QSettings::AccessError;
    // The union covers keys another process added and keys it removed since the last snapshot.
    QSet<QString> keys(m_seen.keyBegin(), m_seen.keyEnd());
    const QStringList current = m_settings->allKeys();
    keys.unite(QSet<QString>(current.cbegin(), current.cend()));
    // Copied before snapshot() overwrites m_seen. For example, if m_seen held viewMode "grid" and
    // the file now says "list", viewMode is announced.
    const QHash<QString, QVariant> before = m_seen;
    snapshot();
    for (const QString &k : keys) {
        const auto was = before.contains(k) ? std::optional<QVariant>(before.value(k)) : std::nullopt;
        if (!sameValue(was, value(k)))
            announce(k);
    }
    if (status == QSettings::NoError)
        return {};
    const Failure failure{
        QStringLiteral("Failed to %1 the settings file %2")
            .arg(m_writeRefused ? QStringLiteral("write") : QStringLiteral("read"), m_fileName)};
    if (m_writeRefused)
        emit writeFailed(failure.description);
    return failure;
}

void Preferences::announce(const QString &k)
{
    // Every key gets valueChanged; at most one property signal follows, and keys other than the
    // six named ones get none.
    emit valueChanged(k);
    if (k == key(kAppTheme))
        emit appThemeChanged();
    else if (k == key(kNotificationsEnabled))
        emit notificationsEnabledChanged();
    else if (k == key(kNotificationDaysBefore))
        emit notificationDaysBeforeChanged();
    else if (k == key(kViewMode))
        emit viewModeChanged();
    else if (k == key(kPersistenceStatus))
        emit persistenceStatusChanged();
    else if (k == key(kPersistenceError))
        emit persistenceErrorChanged();
}

QString Preferences::appTheme() const
{
    // An absent key gives "system"; the other getters fall back to true, 30 and "grid".
    return value(key(kAppTheme)).value_or(QStringLiteral("system")).toString();
}

bool Preferences::notificationsEnabled() const
{
    return value(key(kNotificationsEnabled)).value_or(true).toBool();
}

bool Preferences::notificationsEnabledOnDisk() const
{
    // A new QSettings reads the file again when it changed since this process last read it.
    const QSettings file(m_fileName, m_format);
    // An absent key counts as enabled, as in notificationsEnabled().
    return file.value(key(kNotificationsEnabled), true).toBool();
}

int Preferences::notificationDaysBefore() const
{
    return value(key(kNotificationDaysBefore)).value_or(30).toInt();
}

QString Preferences::viewMode() const
{
    return value(key(kViewMode)).value_or(QStringLiteral("grid")).toString();
}

std::optional<QString> Preferences::persistenceStatus() const
{
    return optionalString(value(key(kPersistenceStatus)));
}

std::optional<QString> Preferences::persistenceError() const
{
    return optionalString(value(key(kPersistenceError)));
}

void Preferences::setAppTheme(const QString &theme)
{
    setValue(key(kAppTheme), theme);
}

void Preferences::setNotificationsEnabled(bool enabled)
{
    setValue(key(kNotificationsEnabled), enabled);
}

void Preferences::setNotificationDaysBefore(int days)
{
    setValue(key(kNotificationDaysBefore), days);
}

void Preferences::setViewMode(const QString &mode)
{
    setValue(key(kViewMode), mode);
}

void Preferences::setPersistenceStatus(const QString &status)
{
    setValue(key(kPersistenceStatus), status);
}

void Preferences::setPersistenceError(const std::optional<QString> &error)
{
    // No error removes the key, so persistenceError() then returns none rather than an empty text.
    if (error)
        setValue(key(kPersistenceError), *error);
    else
        remove(key(kPersistenceError));
}

} // namespace kestrova
