/*
 * True only for bytes that start with "%PDF" and have more after it.
 */
#include "core/PdfSignature.h"

namespace kestrova {

bool hasPdfSignature(const QByteArray &bytes)
{
    return bytes.size() > 4 && bytes.startsWith("%PDF");
}

} // namespace kestrova
