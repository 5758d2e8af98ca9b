#pragma once

#include "platform/files/ShareService.h"

namespace kestrova {

// Linux desktops have no common sharing picker: the item goes to the clipboard, from which any
// messaging or classified-ads application takes it.
class ClipboardShareService final : public ShareService {
public:
    void shareText(const QString &text, const QString &subject, const QString &message) override;
    void shareData(const QByteArray &data, const QString &mimeType) override;

    static ClipboardShareService &instance();
};

} // namespace kestrova
