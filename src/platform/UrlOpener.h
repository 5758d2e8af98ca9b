#pragma once

#include <QUrl>

namespace kestrova {

// Opens an address in the user's default browser (or a file in its default application).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl &url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl &url) override;
};

} // namespace kestrova
