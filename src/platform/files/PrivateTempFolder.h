#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <memory>

namespace kestrova {

// Temporary copies of the user's documents (previews, a manual before it is saved) live in a
// folder only the user can enter, one per process, never in the shared temporary folder.
// The folder goes when its owner is destroyed; folders of processes that died are swept.
class PrivateTempFolder {
public:
    // `base` holds one private folder per running process.
    explicit PrivateTempFolder(QString base = defaultBase());
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder &) = delete;
    PrivateTempFolder &operator=(const PrivateTempFolder &) = delete;

    // This process's folder, made (0700) on first use; empty when it cannot be made.
    QString path();
    // Removes the folders whose process is gone; the folders of running processes stay.
    void sweepStale() const;

    // Under $XDG_RUNTIME_DIR when there is one, otherwise in the cache folder.
    static QString defaultBase();
    // The folder of this process, removed at exit.
    static PrivateTempFolder &application();

private:
    QString m_base;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// Writes `bytes` to `path` as a file only the user can read, replacing one of the same name.
// On failure `error` says why.
Result<> writePrivateFile(const QString &path, const QByteArray &bytes);

} // namespace kestrova
