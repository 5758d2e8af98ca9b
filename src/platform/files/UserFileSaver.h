#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace kestrova {

// The person's saves (an export, a certificate, a manual), written away from the interface
// thread, one after another in the order asked, so that a slow disk never holds the window.
// Each answer comes through the event loop, never from inside the call that asked; when this
// object goes first, the file is still written whole and the answer is dropped.
class UserFileSaver : public QObject {
    Q_OBJECT

public:
    using Write = std::function<Result<>()>;
    using Done = std::function<void(const Result<> &)>;

    explicit UserFileSaver(QObject *parent = nullptr);

    // Writes `bytes` to `path` as UserFileWriter does, a refusal saying why in French.
    void save(const QString &path, const QByteArray &bytes, Done done);
    // Runs `write` where the saves run.
    void run(Write write, Done done);

    bool isSaving() const { return m_pending > 0; }

signals:
    // A first save starts, or the last one asked has answered.
    void savingChanged(bool saving);

private:
    int m_pending = 0;
};

} // namespace kestrova
