#include "editor/DocumentKind.h"

#include <QMimeDatabase>

namespace kestrova {

bool hasPDFSignature(const QByteArray &bytes)
{
    return bytes.size() > 4 && bytes.startsWith("%PDF");
}

DocumentKind documentKind(const QByteArray &bytes)
{
    if (hasPDFSignature(bytes))
        return DocumentKind::pdf;
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    if (type.name().startsWith(QLatin1String("image/")))
        return DocumentKind::image;
    return DocumentKind::other;
}

} // namespace kestrova
