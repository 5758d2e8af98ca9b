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

} // namespace kestrova
