#pragma once

#include "platform/Result.h"

#include <QHash>
#include <QObject>
#include <QSettings>
#include <QTimer>
#include <QVariant>

#include <memory>
#include <optional>

namespace kestrova {

// The user's preferences, over QSettings, with one change signal per key. Writes through this
// object signal at once and reach the file once the event loop turns, or at sync(); a file that
// refuses them is signalled (writeFailed). Another process's writes are seen, and signalled,
// after sync().
class Preferences : public QObject {
    Q_OBJECT

public:
    static constexpr const char *kAppTheme = "appTheme";
    static constexpr const char *kNotificationsEnabled = "notificationsEnabled";
    static constexpr const char *kNotificationDaysBefore = "notificationDaysBefore";
    static constexpr const char *kViewMode = "viewMode";
    static constexpr const char *kPersistenceStatus = "persistenceStatus";
    static constexpr const char *kPersistenceError = "persistenceError";

    // The application's own settings file (organisation and application "Kestrova").
    explicit Preferences(QObject *parent = nullptr);
    // A settings file of its own, for tests and tools.
    explicit Preferences(const QString &fileName, QObject *parent = nullptr);
    ~Preferences() override;

    QString appTheme() const;
    bool notificationsEnabled() const;
    // As the file holds it at this moment, whichever process wrote it last. Touches nothing of
    // this object but its file's name, so any thread may ask.
    bool notificationsEnabledOnDisk() const;
    int notificationDaysBefore() const;
    QString viewMode() const;
    std::optional<QString> persistenceStatus() const;
    std::optional<QString> persistenceError() const;

    void setAppTheme(const QString &theme);
    void setNotificationsEnabled(bool enabled);
    void setNotificationDaysBefore(int days);
    void setViewMode(const QString &mode);
    void setPersistenceStatus(const QString &status);
    void setPersistenceError(const std::optional<QString> &error);

    // Any key: the stored value, or none.
    std::optional<QVariant> value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    // Writes pending changes and reads what other processes wrote, signalling what changed. A file
    // that could not be written keeps what it held before (QSettings replaces it whole), and says so.
    [[nodiscard]] Result<> sync();
    QString fileName() const;
    // Whether the last write of the file was refused: what was set holds only until the end of
    // this process.
    bool writeRefused() const { return m_writeRefused; }
    // Said in the window when the file refuses a write.
    static QString notWrittenText(const QString &fileName);

signals:
    // For every key whose value changed, with the key.
    void valueChanged(const QString &key);
    void appThemeChanged();
    void notificationsEnabledChanged();
    void notificationDaysBeforeChanged();
    void viewModeChanged();
    void persistenceStatusChanged();
    void persistenceErrorChanged();
    // The file refused a write; `description` is for diagnostics.
    void writeFailed(const QString &description);

private:
    Preferences(std::unique_ptr<QSettings> settings, QObject *parent);
    void snapshot();
    void announce(const QString &key);
    void writeSoon();
    void writeNow();

    std::unique_ptr<QSettings> m_settings;
    const QString m_fileName;
    const QSettings::Format m_format;
    // Several changes of one turn of the event loop are written at once.
    QTimer m_writeTimer;
    bool m_writeRefused = false;
    // What each key held when last seen, to tell which keys another process changed.
    QHash<QString, QVariant> m_seen;
};

} // namespace kestrova
