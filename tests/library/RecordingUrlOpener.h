#pragma once

#include "platform/UrlOpener.h"

#include <QList>

namespace kestrova {

// Records the addresses it is asked to open instead of starting a browser.
class RecordingUrlOpener final : public UrlOpener {
public:
    Result<> openUrl(const QUrl &url) override
    {
        opened.append(url);
        return {};
    }

    QList<QUrl> opened;
};

} // namespace kestrova
