/*
 * Builds the title and message shown when a launch could not reach a running window. It picks one
 * of two cases by whether a blocking lock path was given. With no lock, the text says the running
 * instance did not answer and asks the person to wait or quit. With a lock, it names the path and
 * says how it may be removed. In both cases the documents and links the launch carried are listed,
 * so the person sees what was not opened.
 */
#include "core/UnansweredLaunch.h"

namespace kestrova {

UnansweredLaunch::UnansweredLaunch(LaunchRequest launch, QString blockingLock)
    : m_launch(std::move(launch))
    , m_blockingLock(std::move(blockingLock))
{
}

QString UnansweredLaunch::title() const
{
    return m_blockingLock.isEmpty() ? QStringLiteral("Kestrova ne répond pas")
                                    : QStringLiteral("Kestrova ne peut pas démarrer");
}

QString UnansweredLaunch::message() const
{
    // The lock path is inserted through arg, so a path containing quotes or spaces appears exactly
    // as given.
    QString text =
        m_blockingLock.isEmpty()
            ? QStringLiteral("Kestrova est déjà ouvert, mais sa fenêtre n'a pas répondu.")
            : QStringLiteral(
                  "Kestrova ne peut pas vérifier qu'il n'est ouvert qu'une fois : son fichier de "
                  "verrou « %1 » est un dossier, ou le fichier d'un autre utilisateur, que Kestrova "
                  "ne peut ni lire ni supprimer.")
                  .arg(m_blockingLock);
    // Files come first, then links, one per line. Nothing is added when the launch carried
    // neither.
    const QStringList asked = m_launch.files + m_launch.links;
    if (!asked.isEmpty())
        text += QStringLiteral("\n\nCe qui suit n'a pas été ouvert :\n") + asked.join(QLatin1Char('\n'));
    text +=
        m_blockingLock.isEmpty()
            ? QStringLiteral("\n\nAttendez qu'il réponde, ou quittez-le, puis recommencez.")
            : QStringLiteral("\n\nCe verrou peut être supprimé sans risque quand Kestrova n'est pas ouvert, "
                             "par exemple avec la commande « sudo rm -r '%1' ». Relancez ensuite Kestrova.")
                  .arg(m_blockingLock);
    return text;
}

} // namespace kestrova
