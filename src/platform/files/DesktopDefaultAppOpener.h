/*
 * A DefaultAppOpener that hands every file to the one DesktopUrlOpener it owns.
 */
#pragma once

#include "platform/files/DefaultAppOpener.h"

namespace kestrova {

class DesktopDefaultAppOpener final : public DefaultAppOpener {
public:
    void openFile(const QString &path, QObject *context, UrlOpener::Done done) override;

private:
    DesktopUrlOpener m_desktop;
};

} // namespace kestrova
