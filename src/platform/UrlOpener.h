#pragma once

#include "platform/Result.h"

#include <QUrl>

namespace kestrova {

// Opens an address in the user's default browser (or a file in its default application).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Fails when no application took the address.
    virtual Result<> openUrl(const QUrl &url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
public:
    Result<> openUrl(const QUrl &url) override;
};

} // namespace kestrova
