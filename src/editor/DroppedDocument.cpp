/*
 * Turns a drag's MIME data into drop items, and decides whether a drag deserves the drop zone's
 * highlight. Both functions use the same order of preference: local file URLs first, then PDF
 * bytes, then the first image format listed.
 */
#include "editor/DroppedDocument.h"

#include <QMimeData>
#include <QUrl>

namespace kestrova {

namespace {

const QString pdfFormat = QStringLiteral("application/pdf");

// Returns the first format listed whose name starts with "image/", or an empty string when none
// does.
QString imageFormat(const QMimeData &mime)
{
    const QStringList formats = mime.formats();
    for (const QString &format : formats) {
        if (format.startsWith(QLatin1String("image/")))
            return format;
    }
    return {};
}

} // namespace

QList<DroppedDocument> DroppedDocument::fromMimeData(const QMimeData &mime)
{
    QList<DroppedDocument> items;
    const QList<QUrl> urls = mime.urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            items.append({url.toLocalFile(), {}});
    }
    // One local file is enough to ignore any bytes the drag also carries.
    if (!items.isEmpty())
        return items;
    if (mime.hasFormat(pdfFormat))
        return {{QString(), mime.data(pdfFormat)}};
    const QString image = imageFormat(mime);
    if (!image.isEmpty())
        return {{QString(), mime.data(image)}};
    return {};
}

bool DroppedDocument::isAcceptable(const QMimeData &mime)
{
    const QList<QUrl> urls = mime.urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            return true;
    }
    return mime.hasFormat(pdfFormat) || !imageFormat(mime).isEmpty();
}

} // namespace kestrova
