#pragma once

#include "platform/Result.h"

#include <QString>

class QSqlError;

namespace kestrova {

// Why the store could not do what it was asked: a reason the user is told in French, and the
// technical cause as the system gave it (SQLite's result code or the system's error name, and
// the file), kept for whoever has to mend it.
class StoreFailure {
public:
    enum class Reason {
        busy,
        diskFull,
        readOnly,
        diskError,
        damaged,
        newerVersion,
        foreignFile,
        notAFile,
        notADirectory,
        cannotOpen,
        noDataDirectory,
        missingRecord,
        noCloudSynchronisation,
        notOpenedAtStart,
        other
    };

    StoreFailure(Reason reason, QString technicalCause);
    // The reason follows SQLite's result code; `fallback` when the code says nothing more.
    [[nodiscard]] static StoreFailure fromSql(const QSqlError &error, const QString &file,
                                              Reason fallback = Reason::other);
    // The reason follows the system's error number; `fallback` when it says nothing more.
    [[nodiscard]] static StoreFailure fromSystem(int error, const QString &path, Reason fallback);
    // SQLite's result code and the file, without SQLite's English message.
    [[nodiscard]] static QString sqlCause(const QSqlError &error, const QString &file);

    Reason reason() const { return m_reason; }
    const QString &technicalCause() const { return m_technicalCause; }

    // What went wrong, as a French clause that follows a colon.
    QString cause() const;
    // One French sentence with the technical cause in brackets: the start-up keys and the
    // diagnostics on standard output carry this.
    QString description() const;
    // What a failed save tells the user: what happened, what is kept, then the technical cause.
    QString notSavedMessage() const;
    // What a refused deletion tells the user: the warranty is still there, why, then the technical cause.
    QString notDeletedMessage() const;
    // `message`, then the technical cause for whoever has to mend it.
    QString withTechnicalCause(const QString &message) const;

private:
    Reason m_reason;
    QString m_technicalCause;
};

// What the store gives back, or why it could not.
template <typename T = void> using StoreResult = Result<T, StoreFailure>;

} // namespace kestrova
