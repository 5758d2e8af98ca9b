/*
 * Fixed French messages, one for each way a place search can fail to run, each built from a UTF-8
 * literal on every call. The controller picks among them by its failure kind. The text for a
 * search that ran and found nothing is not among them.
 */
#include "detail/SearchFailureText.h"

namespace kestrova {

QString SearchFailureText::noConnection()
{
    return QString::fromUtf8("La recherche n'a pas pu aboutir : vérifiez votre connexion Internet.");
}

QString SearchFailureText::noPosition()
{
    return QString::fromUtf8("Votre position n'a pas pu être trouvée : la recherche n'a pas pu aboutir.");
}

QString SearchFailureText::serviceFailed()
{
    return QString::fromUtf8("Le service de cartes n'a pas pu répondre : réessayez plus tard.");
}

QString SearchFailureText::answerTooLarge()
{
    return QString::fromUtf8("La réponse du service de cartes est trop volumineuse pour être lue.");
}

QString SearchFailureText::answerUnreadable()
{
    return QString::fromUtf8("La réponse du service de cartes n'a pas pu être lue.");
}

} // namespace kestrova
