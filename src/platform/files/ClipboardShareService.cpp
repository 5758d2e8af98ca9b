#include "platform/files/ClipboardShareService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kestrova {

void ClipboardShareService::shareText(const QString &text, const QString &, const QString &)
{
    // Only the text itself: a pasted advertisement must not carry our own line.
    QGuiApplication::clipboard()->setText(text);
}

void ClipboardShareService::shareData(const QByteArray &data, const QString &mimeType)
{
    auto *mime = new QMimeData;
    mime->setData(mimeType, data);
    QGuiApplication::clipboard()->setMimeData(mime);
}

ClipboardShareService &ClipboardShareService::instance()
{
    static ClipboardShareService service;
    return service;
}

} // namespace kestrova
