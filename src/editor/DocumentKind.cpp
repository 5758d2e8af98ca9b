/*
 * Classifies bytes as PDF when the signature check succeeds, otherwise as image when Qt's MIME
 * database finds an image/ type in the content itself, otherwise as other.
 */
#include "editor/DocumentKind.h"

#include "core/PdfSignature.h"

#include <QMimeDatabase>

namespace kestrova {

DocumentKind documentKind(const QByteArray &bytes)
{
    if (hasPdfSignature(bytes))
        return DocumentKind::pdf;
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    if (type.name().startsWith(QLatin1String("image/")))
        return DocumentKind::image;
    return DocumentKind::other;
}

} // namespace kestrova
