/*
 * Gives a system error number two forms for the window: a French clause a person can act on, and
 * its symbolic name with the number for technical details. Neither form depends on the system's
 * language.
 */
#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>

namespace kestrova {

QString SystemError::cause(int error)
{
    // Several numbers share one clause: ENOSPC and EDQUOT both read as a full disk, and EACCES and
    // EPERM both as access refused. Any number not listed gets the generic refusal.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case ENOENT:
        return QStringLiteral("il n'existe pas");
    case ENOTDIR:
        return QStringLiteral("un élément de son chemin n'est pas un dossier");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'accès n'est pas permis");
    case ELOOP:
        return QStringLiteral("c'est un lien symbolique");
    case EFBIG:
        return QStringLiteral("il dépasse la taille qu'accepte ce système");
    case EIO:
        return QStringLiteral("le disque a signalé une erreur de lecture ou d'écriture");
    case ENOMEM:
        return QStringLiteral("la mémoire manque");
    default:
        return QStringLiteral("le système l'a refusé");
    }
}

QString SystemError::name(int error)
{
    // The name, not the message: the message follows the system's language.
    const char *known = ::strerrorname_np(error);
    // strerrorname_np, a GNU extension, returns null for a number it has no name for, which leaves
    // only "errno" and the number.
    return known ? QStringLiteral("%1 %2").arg(QString::fromLatin1(known)).arg(error)
                 : QStringLiteral("errno %1").arg(error);
}

} // namespace kestrova
