/*
 * Wraps an ICU collator opened for the locale's name, or for the root order when that fails, and
 * turns texts into sort keys that compare byte by byte.
 */
#include "platform/Collation.h"

#include <unicode/ucol.h>

namespace kestrova {

Collation::Collation(const QLocale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    m_collator = ucol_open(locale.name().toLatin1().constData(), &status);
    if (U_FAILURE(status)) {
        // The root order still sorts sensibly when the locale has no collation data.
        status = U_ZERO_ERROR;
        m_collator = ucol_open("", &status);
    }
}

Collation::~Collation()
{
    if (m_collator)
        ucol_close(m_collator);
}

QByteArray Collation::sortKey(const QString &text) const
{
    // Without a collator, the key is the UTF-8 bytes, whose byte order is code point order.
    if (!m_collator)
        return text.toUtf8();
    const auto *chars = reinterpret_cast<const UChar *>(text.utf16());
    // First guess is four bytes per UTF-16 unit plus 16, for example 56 for ten units.
    // ucol_getSortKey returns the full length needed even when the buffer is short, so a second
    // call with that size fits.
    QByteArray key(qsizetype(text.size()) * 4 + 16, Qt::Uninitialized);
    int needed = ucol_getSortKey(m_collator, chars, int(text.size()), reinterpret_cast<uint8_t *>(key.data()),
                                 int(key.size()));
    if (needed > key.size()) {
        key.resize(needed);
        needed = ucol_getSortKey(m_collator, chars, int(text.size()), reinterpret_cast<uint8_t *>(key.data()),
                                 int(key.size()));
    }
    // The key is cut to the length ICU returned.
    key.truncate(needed);
    return key;
}

} // namespace kestrova
