#pragma once

#include "platform/files/DefaultAppOpener.h"

namespace kestrova {

class DesktopDefaultAppOpener final : public DefaultAppOpener {
public:
    bool openFile(const QString &path) override;
};

} // namespace kestrova
