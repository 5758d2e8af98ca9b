#pragma once

#include "platform/StoreFailure.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova::test {

// Runs tests/child's program (a change of user, a mount of its own: what the test process must
// not do to itself) through QProcess and returns what it printed; none when its set-up failed or
// it did not end normally.
inline std::optional<QString> inStoreChild(const QStringList &arguments)
{
    QProcess child;
    child.start(QStringLiteral(KESTROVA_STORE_CHILD), arguments);
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return std::nullopt;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(child.readAllStandardOutput());
}

// A store's failure as the child prints it: its reason, a line feed, its cause.
inline StoreFailure uncarried(const QString &text)
{
    const qsizetype split = text.indexOf(QLatin1Char('\n'));
    return StoreFailure(StoreFailure::Reason(text.left(split).toInt()), text.mid(split + 1));
}

} // namespace kestrova::test
