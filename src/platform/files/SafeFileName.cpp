/*
 * Replaces each slash, colon and NUL in a copy of the name with a hyphen.
 */
#include "platform/files/SafeFileName.h"

namespace kestrova {

QString safeFileName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (c == u'/' || c == u':' || c == QChar::Null)
            c = u'-';
    }
    return safe;
}

} // namespace kestrova
