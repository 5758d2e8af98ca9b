/*
 * Turns a failed SQLite call or a system error number into a StoreFailure: a Reason, which picks
 * the French clause shown to the user, and a technical cause made of the code's name, its number
 * and the file. fromSql looks the native error code up in the table, first as given and then by
 * its low byte. fromSystem maps a few errno values. Both keep the caller's fallback when the code
 * says nothing more. The message methods build on cause() and append the technical cause only when
 * it is not empty.
 */
#include "platform/StoreFailure.h"

#include <QSqlError>

#include <cerrno>
#include <cstring>

namespace kestrova {

namespace {

// One row of the lookup: the numeric code as SQLite reports it, its symbolic name for the
// technical cause, and its Reason, where other means the code gives no reason of its own.
struct SqlCode {
    int code;
    const char *name;
    StoreFailure::Reason reason;
};

// SQLite's primary result codes (the low byte of an extended code) that can reach the store.
constexpr SqlCode kSqlCodes[] = {
    {1, "SQLITE_ERROR", StoreFailure::Reason::other},
    {2, "SQLITE_INTERNAL", StoreFailure::Reason::other},
    {3, "SQLITE_PERM", StoreFailure::Reason::readOnly},
    {4, "SQLITE_ABORT", StoreFailure::Reason::other},
    {5, "SQLITE_BUSY", StoreFailure::Reason::busy},
    {6, "SQLITE_LOCKED", StoreFailure::Reason::busy},
    {7, "SQLITE_NOMEM", StoreFailure::Reason::other},
    {8, "SQLITE_READONLY", StoreFailure::Reason::readOnly},
    {9, "SQLITE_INTERRUPT", StoreFailure::Reason::other},
    {10, "SQLITE_IOERR", StoreFailure::Reason::diskError},
    {11, "SQLITE_CORRUPT", StoreFailure::Reason::damaged},
    {13, "SQLITE_FULL", StoreFailure::Reason::diskFull},
    {14, "SQLITE_CANTOPEN", StoreFailure::Reason::cannotOpen},
    {15, "SQLITE_PROTOCOL", StoreFailure::Reason::busy},
    {17, "SQLITE_SCHEMA", StoreFailure::Reason::other},
    {18, "SQLITE_TOOBIG", StoreFailure::Reason::other},
    {19, "SQLITE_CONSTRAINT", StoreFailure::Reason::other},
    {21, "SQLITE_MISUSE", StoreFailure::Reason::other},
    {22, "SQLITE_NOLFS", StoreFailure::Reason::diskError},
    {26, "SQLITE_NOTADB", StoreFailure::Reason::damaged},
    // Extended codes that say more than their primary code. The shared-memory file beside a
    // store in WAL mode is made again at each start after a quit; a disk filled meanwhile
    // refuses it room, which SQLite reports as an I/O error of its own.
    {4874, "SQLITE_IOERR_SHMSIZE", StoreFailure::Reason::diskFull},
};

const SqlCode *knownCode(int code)
{
    // The first row with the code wins; an unlisted code gives null.
    for (const SqlCode &known : kSqlCodes) {
        if (known.code == code)
            return &known;
    }
    return nullptr;
}

const SqlCode *sqlCode(const QSqlError &error)
{
    bool isNumber = false;
    // The native code arrives as text, so a driver that reports none, or reports something that is
    // not a number, leaves nothing to look up.
    const int code = error.nativeErrorCode().toInt(&isNumber);
    if (!isNumber)
        return nullptr;
    // An extended code with its own row wins over its primary code; otherwise the low byte is
    // tried. So 266 (256 + 10) reads as SQLITE_IOERR, while 4874 is found directly as
    // SQLITE_IOERR_SHMSIZE and not as a plain I/O error.
    const SqlCode *extended = knownCode(code);
    return extended ? extended : knownCode(code & 0xFF);
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

StoreFailure::StoreFailure(Reason reason, QString technicalCause)
    : m_reason(reason)
    , m_technicalCause(std::move(technicalCause))
{
}

QString StoreFailure::sqlCause(const QSqlError &error, const QString &file)
{
    const QString code = error.nativeErrorCode();
    const SqlCode *known = sqlCode(error);
    // An unlisted code still shows its number: native code 12 gives "SQLite 12", while a listed 5
    // with file store.db gives "SQLITE_BUSY 5, store.db".
    const QString name = known ? QString::fromLatin1(known->name) : QStringLiteral("SQLite");
    const QString what = code.isEmpty() ? name : name + QLatin1Char(' ') + code;
    return file.isEmpty() ? what : what + QStringLiteral(", ") + file;
}

StoreFailure StoreFailure::fromSql(const QSqlError &error, const QString &file, Reason fallback)
{
    const SqlCode *known = sqlCode(error);
    // A code mapped to other defers to the caller: SQLITE_CONSTRAINT with fallback damaged yields
    // damaged, as does a missing or unknown code.
    const Reason reason = known && known->reason != Reason::other ? known->reason : fallback;
    return {reason, sqlCause(error, file)};
}

StoreFailure StoreFailure::fromSystem(int error, const QString &path, Reason fallback)
{
    Reason reason = fallback;
    // errno values not listed here keep the fallback, for which this method has no default.
    if (error == ENOSPC || error == EDQUOT)
        reason = Reason::diskFull;
    else if (error == EACCES || error == EPERM || error == EROFS)
        reason = Reason::readOnly;
    else if (error == ENOTDIR)
        reason = Reason::notADirectory;
    else if (error == EISDIR)
        reason = Reason::notAFile;
    // The error's name, not its message: the message follows the system's language.
    const char *name = ::strerrorname_np(error);
    // Same form as SystemError::name: the symbolic name, then the number, or only the number when
    // strerrorname_np has no name for it.
    const QString what = name ? QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(error)
                              : QStringLiteral("errno %1").arg(error);
    return {reason, what + QStringLiteral(", ") + path};
}

QString StoreFailure::cause() const
{
    // Reason::other leaves the switch and gets the generic sentence below, as would any value the
    // switch does not list.
    switch (m_reason) {
    case Reason::busy:
        return QStringLiteral("la base est utilisée par un autre programme");
    case Reason::diskFull:
        return QStringLiteral("le disque est plein");
    case Reason::readOnly:
        return QStringLiteral("le dossier des données ou son fichier n'est pas accessible en écriture");
    case Reason::diskError:
        return QStringLiteral("le disque a signalé une erreur de lecture ou d'écriture");
    case Reason::damaged:
        return QStringLiteral("le fichier des données est endommagé");
    case Reason::newerVersion:
        return QStringLiteral("le fichier des données a été écrit par une version plus récente de Kestrova");
    case Reason::foreignFile:
        return QStringLiteral("le fichier des données n'est pas une base de Kestrova");
    case Reason::notAFile:
        return QStringLiteral("l'emplacement du fichier des données n'est pas un fichier ordinaire");
    case Reason::notADirectory:
        return QStringLiteral("l'emplacement du dossier des données n'est pas un dossier");
    case Reason::cannotOpen:
        return QStringLiteral("le fichier des données ne peut pas être ouvert");
    case Reason::noDataDirectory:
        return QStringLiteral("aucun dossier de données n'est disponible");
    case Reason::missingRecord:
        return QStringLiteral("la garantie n'est plus dans la base");
    case Reason::noCloudSynchronisation:
        return QStringLiteral("la synchronisation par un compte en ligne n'existe pas sur ce système");
    case Reason::notOpenedAtStart:
        return QStringLiteral("le fichier de vos garanties n'a pas pu être ouvert au démarrage, et ce qui "
                              "serait ajouté maintenant serait perdu à la fermeture de Kestrova");
    case Reason::other:
        break;
    }
    return QStringLiteral("la base a signalé une erreur inattendue");
}

QString StoreFailure::description() const
{
    const QString sentence = capitalised(cause());
    // With no technical cause the sentence just ends with a full stop; otherwise it gives, for
    // example, "Le disque est plein (SQLITE_FULL 13, store.db)."
    if (m_technicalCause.isEmpty())
        return sentence + QLatin1Char('.');
    return sentence + QStringLiteral(" (") + m_technicalCause + QStringLiteral(").");
}

QString StoreFailure::notSavedMessage() const
{
    // cause() stays in lower case after the colon, and withTechnicalCause adds the details after a
    // blank line only when there are some.
    return withTechnicalCause(QStringLiteral("Les données n'ont pas été enregistrées : ") + cause() +
                              QStringLiteral(".\nVos garanties déjà enregistrées n'ont pas changé et votre "
                                             "saisie reste affichée."));
}

QString StoreFailure::notDeletedMessage() const
{
    return withTechnicalCause(QStringLiteral("La garantie n'a pas été supprimée : ") + cause() +
                              QStringLiteral(".\nElle reste parmi vos garanties."));
}

QString StoreFailure::withTechnicalCause(const QString &message) const
{
    if (m_technicalCause.isEmpty())
        return message;
    return message + QStringLiteral("\n\nDétails techniques :\n") + m_technicalCause;
}

} // namespace kestrova
