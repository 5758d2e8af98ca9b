#pragma once

#include "platform/files/DefaultAppOpener.h"

namespace kestrova {

class DesktopDefaultAppOpener final : public DefaultAppOpener {
public:
    Result<> openFile(const QString &path) override;
};

} // namespace kestrova
